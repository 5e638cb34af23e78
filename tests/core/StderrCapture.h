// Redirects standard error into a temporary file while it lives, so tests can
// read the exact bytes the console writes (not a terminal: no colour).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

class StderrCapture {
public:
  StderrCapture() {
    std::fflush(stderr);
    _file = std::tmpfile();
    _saved = dup(STDERR_FILENO);
    if (_file != nullptr) dup2(fileno(_file), STDERR_FILENO);
  }
  ~StderrCapture() {
    Restore();
    if (_file != nullptr) std::fclose(_file);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Everything written so far; stops the redirection.
  std::string Text() {
    Restore();
    if (_file == nullptr) return std::string();
    std::string text;
    std::rewind(_file);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, _file)) > 0) text.append(buffer, n);
    return text;
  }

private:
  void Restore() {
    if (_saved < 0) return;
    std::fflush(stderr);
    dup2(_saved, STDERR_FILENO);
    close(_saved);
    _saved = -1;
  }

  std::FILE* _file = nullptr;
  int _saved = -1;
};
