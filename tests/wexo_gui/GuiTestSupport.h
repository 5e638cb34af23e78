// A real wexo frame for GUI tests: its procedure records every message and
// runs the test's creation code on WM_CREATE, as the program's frame does.
#pragma once

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "wexo/core.h"
#include "wexo/gui.h"
#include "wexo/testing.h"

namespace guitest {

struct Message {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  NMHDR header{};               // WM_NOTIFY
  NMTREEVIEWW tree{};           // WM_NOTIFY from a tree
  int32_t gridRow = -1;         // WM_NOTIFY from a grid
  WEXO_PROPGRID_ITEM item{};    // the grid row's record while the notification ran
};

class TestFrame {
public:
  // Constructs the frame, registers the recording procedure and shows the window.
  explicit TestFrame(std::function<void(HWND)> onCreate = nullptr, int width = 840, int height = 480);
  ~TestFrame();

  PWEXO_WND Imp() const { return _imp; }
  HWND Hwnd() const { return CWnd_GetHWnd(_imp); }
  bool Shown() const { return _shown; }
  const std::vector<Message>& Messages() const { return _messages; }
  void ClearMessages() { _messages.clear(); }
  std::vector<WPARAM> Commands() const;
  std::vector<Message> Notifications(UINT code) const;
  // Runs on WM_NOTIFY before it is recorded (the program's handler, in tests that need one).
  std::function<void(NMHDR*)> onNotify;

private:
  static bool Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  static TestFrame* _current;

  PWEXO_WND _imp;
  bool _shown = false;
  std::function<void(HWND)> _onCreate;
  std::vector<Message> _messages;
};

// Runs the message loop, calls body after `ms` inside it, then ends the loop.
int RunLoopThen(PWEXO_WND frame, int ms, const std::function<void()>& body, WEXO_IDLEPROC idle = nullptr);

}  // namespace guitest
