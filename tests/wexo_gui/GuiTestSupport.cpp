/*
 * Runs a real frame window for the GUI tests and keeps a record of the messages it receives. A
 * global test environment creates the application object before the first test and destroys it
 * after the last. A TestFrame hooks its procedure in before the window is shown, and the procedure
 * finds its object through one static pointer, so only the newest frame records. Tests then read
 * the recorded commands and notifications, or use RunLoopThen to act inside the running message
 * loop.
 */
#include "GuiTestSupport.h"

#include <cstdint>

namespace guitest {

namespace {
// One application object for the whole test program, as in the real program.
class GuiEnvironment : public ::testing::Environment {
public:
  void SetUp() override {
    try {
      _app = CWinApp_Construct(reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(1)));
    } catch (const wchar_t*) {
      _app = nullptr;
    }
    ASSERT_NE(_app, nullptr) << "no X display: set DISPLAY (for example to an Xvfb)";
  }
  void TearDown() override {
    if (_app != nullptr) CWinApp_Destruct(_app);
  }

private:
  PWEXO_WINAPP _app = nullptr;
};

// Registered during static initialisation, so the environment is in place before the tests run.
// The test framework takes ownership of the object.
const ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment());
}  // namespace

TestFrame* TestFrame::_current = nullptr;

TestFrame::TestFrame(std::function<void(HWND)> onCreate, int width, int height)
    : _imp(CMainFrame_Construct(RGB(0xE8, 0xE8, 0xE8))), _onCreate(std::move(onCreate)) {
  // Set before the window is shown, because WM_CREATE must already find this object to run the
  // creation callback.
  _current = this;
  CWnd_RegisterWindowProcPrependet(_imp, &TestFrame::Proc);
  _shown = CMainFrame_Show(_imp, L"Vistrel", L"Test frame", width, height, nullptr, nullptr, SW_SHOW) != FALSE;
  wexo::testing::ProcessPendingEvents();
}

TestFrame::~TestFrame() {
  CWnd_DestroyWindow(Hwnd());
  CMainFrame_Destruct(_imp);
  if (_current == this) _current = nullptr;
}

bool TestFrame::Proc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  TestFrame* self = _current;
  if (self == nullptr) return true;
  Message m{msg, wParam, lParam};
  if (msg == WM_CREATE && self->_onCreate) self->_onCreate(hWnd);
  if (msg == WM_NOTIFY && lParam != 0) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Copied now, since the sender's structure need not outlive this call.
    m.header = *header;
    if (header->code == TVN_SELCHANGEDW) m.tree = *reinterpret_cast<NMTREEVIEWW*>(header);
    if (header->code == WEXO_PGN_ITEMCHANGED) {
      m.gridRow = reinterpret_cast<WEXO_NMPROPGRID*>(header)->row;
      auto* item = reinterpret_cast<WEXO_PROPGRID_ITEM*>(SendMessageW(header->hwndFrom, LB_GETITEMDATA,
                                                                      static_cast<WPARAM>(m.gridRow), 0));
      if (item != nullptr) m.item = *item;
    }
    // Runs after the row's record was copied, so a handler that clears the record leaves the
    // recorded copy unchanged.
    if (self->onNotify) self->onNotify(header);
  }
  self->_messages.push_back(m);
  return true;
}

std::vector<WPARAM> TestFrame::Commands() const {
  std::vector<WPARAM> commands;
  for (const Message& m : _messages) {
    if (m.msg == WM_COMMAND) commands.push_back(m.wParam);
  }
  return commands;
}

std::vector<Message> TestFrame::Notifications(UINT code) const {
  std::vector<Message> found;
  for (const Message& m : _messages) {
    if (m.msg == WM_NOTIFY && m.header.code == code) found.push_back(m);
  }
  return found;
}

int RunLoopThen(PWEXO_WND frame, int ms, const std::function<void()>& body, WEXO_IDLEPROC idle) {
  wexo::testing::RunAfter(ms, [body]() {
    body();
    CMainFrame_PostQuitMessage(0);
  });
  return CMainFrame_Run(frame, idle);
}

}  // namespace guitest
