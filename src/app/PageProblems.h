// What went wrong while a page was read, kept for that page and shown inside
// the window: every console line written between BeginRead and EndRead (the
// XML loader's errors with row and column, the reader's messages, texture
// failures), a status-bar part with their count, a list the user can open,
// and a message box for an XML error that stopped the read.
#pragma once

#include <string>
#include <vector>

#include "Wexo_Wrapper/WexoBarCtrlsAPI.h"

class PageProblems {
public:
  PageProblems() = default;
  PageProblems(const PageProblems&) = delete;
  PageProblems& operator=(const PageProblems&) = delete;
  ~PageProblems();

  // The status bar whose parts show the count, the page's file name and its shape count.
  void Attach(StatusBar* bar, HWND frame);

  // Collects every console line from now on, for the page at path (its lines replace the last page's).
  void BeginRead(const std::wstring& path);
  // Stops collecting and shows the result. firstRead: the page was not read before
  // (an XML error that stopped the read is then shown in a message box).
  void EndRead(bool firstRead, int shapeCount);

  size_t Count() const { return lines.size(); }
  const std::vector<std::wstring>& Lines() const { return lines; }

  // View › Problems, or a click on the status-bar part: the list of the lines.
  void Show();

private:
  StatusBar* statusBar = nullptr;
  HWND frameWindow = nullptr;
  std::wstring pagePath;
  std::vector<std::wstring> lines;
};
