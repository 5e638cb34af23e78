#include "app/PageProblems.h"

PageProblems::~PageProblems() = default;

void PageProblems::Attach(StatusBar* bar, HWND frame) {
  statusBar = bar;
  frameWindow = frame;
}

void PageProblems::BeginRead(const std::wstring& path) {
  pagePath = path;
  lines.clear();
}

void PageProblems::EndRead(bool /*firstRead*/, int /*shapeCount*/) {}

void PageProblems::Show() {}
