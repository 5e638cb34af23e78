#include "gui/MessageLoop.h"

#include <deque>
#include <exception>

#include <wx/app.h>
#include <wx/evtloop.h>

#include "gui/WindowImp.h"
#include "wexo/core.h"

namespace wexo::gui::loop {

namespace {

struct PostedMessage {
  HWND hWnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};

struct LoopState {
  std::deque<PostedMessage> posted;
  wxGUIEventLoop* loop = nullptr;
  WEXO_IDLEPROC idleProc = nullptr;
  bool quitPending = false;
  int exitCode = 0;
};

LoopState& State() {
  static LoopState state;
  return state;
}

void DeliverPosted() {
  LoopState& s = State();
  // Only what was queued before this pass: messages posted while delivering wait for the next one.
  size_t count = s.posted.size();
  while (count-- > 0 && !s.posted.empty()) {
    PostedMessage m = s.posted.front();
    s.posted.pop_front();
    if (WindowImp* target = WindowImp::FromHandle(m.hWnd)) target->Deliver(m.msg, m.wParam, m.lParam);
  }
}

void OnIdle(wxIdleEvent& event) {
  event.Skip();
  LoopState& s = State();
  // A modal dialog runs its own loop; the program's idle work waits for ours.
  if (s.loop == nullptr || wxEventLoopBase::GetActive() != s.loop) return;
  DeliverPosted();
  if (s.quitPending) return;
  if (s.idleProc != nullptr) {
    try {
      s.idleProc(0);
    } catch (const wchar_t* text) {
      CConsole_WriteError(L"wexo: the idle procedure raised an error:\n");
      if (text != nullptr) CConsole_WriteError(text);
    } catch (const std::exception&) {
      CConsole_WriteError(L"wexo: the idle procedure raised an exception.\n");
    }
  }
  // Each posted message (the program's WM_NULL after a frame) buys one more idle pass;
  // without one the loop sleeps until the next event.
  if (!s.posted.empty()) event.RequestMore();
}

class IdleBinding {
public:
  explicit IdleBinding(wxAppConsole* app) : _app(app) { _app->Bind(wxEVT_IDLE, &OnIdle); }
  ~IdleBinding() { _app->Unbind(wxEVT_IDLE, &OnIdle); }
  IdleBinding(const IdleBinding&) = delete;
  IdleBinding& operator=(const IdleBinding&) = delete;

private:
  wxAppConsole* _app;
};

}  // namespace

int Run(WEXO_IDLEPROC idleProc) {
  LoopState& s = State();
  if (wxTheApp == nullptr || s.loop != nullptr) return -1;
  if (s.quitPending) {
    s.quitPending = false;
    return s.exitCode;
  }
  // Bound for this run only: each application object (a process may make
  // several, one after the other) needs its own binding.
  IdleBinding idle(wxTheApp);
  wxGUIEventLoop loop;
  s.loop = &loop;
  s.idleProc = idleProc;
  s.exitCode = 0;
  wxWakeUpIdle();
  int code = loop.Run();
  s.loop = nullptr;
  s.idleProc = nullptr;
  s.quitPending = false;
  s.posted.clear();
  return code;
}

bool IsRunning() { return State().loop != nullptr; }

void Forget() {
  LoopState& s = State();
  s.posted.clear();
  s.quitPending = false;
  s.exitCode = 0;
}

void Quit(int exitCode) {
  LoopState& s = State();
  s.exitCode = exitCode;
  s.quitPending = true;
  if (s.loop != nullptr) s.loop->ScheduleExit(exitCode);
}

void Post(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  State().posted.push_back(PostedMessage{hWnd, msg, wParam, lParam});
  if (wxTheApp != nullptr) wxWakeUpIdle();
}

}  // namespace wexo::gui::loop
