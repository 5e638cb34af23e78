// What went wrong while a page was read, kept for that page and shown inside
// the window: the console's error and warning lines (the XML loader's errors
// with row and column, the reader's messages, texture failures), a status-bar
// part with their count, a list the user can open, and a message box for an
// XML error that stopped the read.
//
// From the first BeginRead on, the object listens to the console for as long
// as it lives (chained to the sink that was set before, so lines still reach
// every earlier listener and standard error is untouched). Information and
// plain messages are not kept: none is about the page (debug level, OpenGL
// start-up). Lines between BeginRead and EndRead are all kept; after EndRead
// a line is kept once, since a texture that cannot be loaded is tried, and
// reported, at every frame. Console lines are expected on the GUI thread.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Wexo_Wrapper/WexoBarCtrlsAPI.h"

class PageProblems {
public:
  // The status-bar parts this object writes.
  static constexpr int countPart = 1;
  static constexpr int filePart = 2;
  static constexpr int shapesPart = 3;

  PageProblems() = default;
  PageProblems(const PageProblems&) = delete;
  PageProblems& operator=(const PageProblems&) = delete;
  ~PageProblems();

  // The status bar whose parts show the count, the page's file name and its
  // shape count; a click on the count opens the list. frame owns the dialogs.
  void Attach(StatusBar* bar, HWND frame);

  // Collects the console's problem lines from now on, for the page at path (its lines replace the last page's).
  void BeginRead(const std::wstring& path);
  // Ends the read and shows the result. firstRead: the page was not read before
  // (an XML error that stopped the read is then shown in a message box).
  void EndRead(bool firstRead, int shapeCount);
  // The read was cancelled: the page shown before, its problems and shapes are shown again.
  void CancelRead(int shapeCount);

  size_t Count() const { return lines.size(); }
  // The problem lines as written, without their line feeds.
  const std::vector<std::wstring>& Lines() const { return lines; }

  // View › Problems, or a click on the status-bar part: the list of the lines.
  void Show();

private:
  struct SinkLink;
  static void ReceiveLine(int category, const wchar_t* text, void* context);
  static void OnPartClicked(void* context, int part);
  void Keep(int category, std::wstring text);
  void ShowCount();
  void ShowReadStopped();
  void ShowParts(int shapeCount);
  std::wstring FileName() const;

  std::optional<StatusBar> statusBar;
  HWND frameWindow = nullptr;
  SinkLink* sink = nullptr;
  std::wstring pagePath;
  bool reading = false;
  // The loader's error did not stop the read: the page was read again as HTML.
  bool readAsHtml = false;
  std::vector<std::wstring> lines;
  std::vector<int> categories;  // of each line: WEXO_CONSOLE_ERROR or WEXO_CONSOLE_WARNING
  // The page before the read that is running, for a cancel to put back.
  std::wstring previousPath;
  std::vector<std::wstring> previousLines;
  std::vector<int> previousCategories;
};
