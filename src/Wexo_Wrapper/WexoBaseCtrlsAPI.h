// Facade over wexo's base windows: the generic window, the main frame with its
// message loop, the OpenGL canvas and the application object.
//
// Every forwarding operation throws std::domain_error when the object has no
// implementation handle and std::invalid_argument for a null required argument
// (messages name class, operation and member or argument). Objects made by a
// unique construct function, or with ownership 1, destroy their wexo window in
// their destructor; weak ones only forget it. Destructors log, never throw.
#pragma once

#include <cstdint>

#include "wexo/gui.h"

class Layouter;

class Wnd {
public:
  Wnd(PWEXO_WND pGenericWindowImp, int32_t ownership);
  virtual ~Wnd();
  Wnd(const Wnd&) = delete;
  Wnd& operator=(const Wnd&) = delete;

  HWND GetHWnd() const;
  bool GetClientRect(RECT* pRect) const;
  bool RegisterWindowProcPrependet(WEXO_WNDPROC_PREPENDET windowProc);
  bool DestroyWindow();
  bool SetWindowText(const wchar_t* text);
  // Modal; hOwner may be null. Answers the pressed button (IDOK).
  static int MessageBox(HWND hOwner, const wchar_t* text, const wchar_t* title, UINT style);
  // Three buttons with the given labels; answers IDYES, IDNO or IDCANCEL.
  static int MessageBoxYesNoCancel(HWND hOwner, const wchar_t* text, const wchar_t* title, UINT style,
                                   const wchar_t* yes, const wchar_t* no, const wchar_t* cancel);
  // Modal, read-only list of the lines under the title; hOwner may be null.
  static void ShowListDialog(HWND hOwner, const wchar_t* title, const wchar_t* const* lines, int lineCount);

  // The handle without giving it up (null when there is none).
  PWEXO_WND GetWeakImp() const { return _pGenericWindowImp; }
  // Gives ownership up (the object then only forgets the window) and answers the handle.
  PWEXO_WND ReleaseImp();
  bool OwnsImp() const { return _ownership != 0; }

protected:
  // Owning objects: destroy the window with destruct, log with the class's names,
  // then clear handle and flag. Called by each class's destructor.
  void DestroyOwnedImp(const char* cls, const char* dtor, BOOL (*destruct)(PWEXO_WND));

  PWEXO_WND _pGenericWindowImp;
  int32_t _ownership;  // 1 = this object destroys the window
};

// The frame's shell side: what it shows.
class IShellWnd {
public:
  virtual ~IShellWnd() = default;
  virtual PWEXO_MENUBAR GetMenuBarImp() const = 0;
  virtual HMENU GetHMenuBar() const = 0;
  virtual HWND GetHToolBar() const = 0;
};

// The frame's frame side: the bars and layout it registers.
class IFrameWnd {
public:
  virtual ~IFrameWnd() = default;
  virtual bool CreateAndRegisterMenuBar() = 0;
  virtual bool MenuBarApplyForHwnd(HWND hWnd) = 0;
  virtual bool RegisterLayouter(Layouter* pLayouter) = 0;
  virtual bool DeregisterLayouter() = 0;
  virtual PWEXO_STATUSBAR StatusBarCreateRegisterAndApplyImp(HWND hWnd, UINT id, int partCount,
                                                             const float* widths) = 0;
  virtual PWEXO_TOOLBAR ToolBarCreateRegisterAndApply(HWND hWnd, UINT id, int imageSize, int padding) = 0;
};

class MainFrame : public Wnd, public IShellWnd, public IFrameWnd {
public:
  // Makes wexo's frame object (no visible window yet). A failure is logged and
  // leaves the handle null.
  explicit MainFrame(COLORREF background, int32_t ownership = 1);
  ~MainFrame() override;

  static bool CheckType(PWEXO_WND pMainFrameImp);

  // Creates the window; WM_CREATE reaches the prepended procedure before it returns.
  bool Show(const wchar_t* className, const wchar_t* title, int width, int height, HICON smallIcon,
            HICON largeIcon, int showCommand);
  // Runs the message loop; idleProc may be null. Answers the exit code.
  int Run(WEXO_IDLEPROC idleProc);
  static void Sleep(DWORD milliseconds);
  static void PostQuitMessage(int exitCode);
  // Logs (no exception) and answers false when there is no handle.
  bool SetIcon(HICON icon, bool large);
  // Files dropped on the window reach proc with context (null: no drops).
  bool SetDropFilesProc(WEXO_DROPFILESPROC proc, void* context);
  // proc answers whether the window may close when the user closes it (null: always).
  bool SetCloseQueryProc(WEXO_CLOSEQUERYPROC proc, void* context);

  PWEXO_MENUBAR GetMenuBarImp() const override;
  HMENU GetHMenuBar() const override;
  HWND GetHToolBar() const override;

  bool CreateAndRegisterMenuBar() override;
  bool MenuBarApplyForHwnd(HWND hWnd) override;
  // The frame takes the layouter's handle; deleting the layouter object afterwards keeps the layout.
  bool RegisterLayouter(Layouter* pLayouter) override;
  // Takes the layout back and destroys it; false when there was none.
  bool DeregisterLayouter() override;
  PWEXO_STATUSBAR StatusBarCreateRegisterAndApplyImp(HWND hWnd, UINT id, int partCount,
                                                     const float* widths) override;
  PWEXO_TOOLBAR ToolBarCreateRegisterAndApply(HWND hWnd, UINT id, int imageSize, int padding) override;
};

// The OpenGL canvas.
class Blank : public Wnd {
public:
  Blank(PWEXO_WND pGenericWindowImp, int32_t ownership);
  ~Blank() override;

  // An owning canvas, child of hWndParent; null (logged) when wexo cannot make it.
  static Blank* ConstructUniqueCanvas(HWND hWndParent, UINT id, int x, int y, int width, int height);
  static bool CheckType(PWEXO_WND pBlankImp);

  // Double-buffered context with a depth buffer, current on this thread;
  // true when both contexts were made.
  bool EnableOpenGL(BYTE colorBits, BYTE depthBits);
  bool DisableOpenGL();
  HDC GetOpenGLDC() const { return _hDC; }
  HGLRC GetOpenGLRC() const { return _hGLRC; }

private:
  HDC _hDC;
  HGLRC _hGLRC;
};

// The application object: initialises the toolkit for the module instance.
class WinApp {
public:
  explicit WinApp(HINSTANCE hInstanceHandle);
  ~WinApp();
  WinApp(const WinApp&) = delete;
  WinApp& operator=(const WinApp&) = delete;

  static bool CheckType(PWEXO_WINAPP pWinAppImp);
  // True once a construction failed for want of a display (the library has said which).
  static bool DisplayUnavailable();
  HINSTANCE GetHInstance() const;

private:
  PWEXO_WINAPP _pWinAppImp;
};
