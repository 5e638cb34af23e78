// Construction and teardown of the main window, Run with its message loop, the
// creation sequence, the status bar, the start page and the library callbacks.
#include "app/VistrelMainFrame.h"

#include "Wexo_Wrapper/PathEx.h"
#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "Wexo_Wrapper/WexoGdiAPI.h"
#include "X3D/SceneBounds.h"
#include "X3D/StartPage.h"
#include "X3D/X3DParser.h"
#include "app/LocalizedTexts.h"
#include "app/VistrelApplication.h"

const wchar_t* const programVersion = L"0.1";
const wchar_t* const mainFrameClassName = L"Vistrel";
const UINT uwmWindowCreated = RegisterWindowMessageW(L"UWM_WINDOWCREATED");

namespace {

constexpr int initialWidth = 840;
constexpr int initialHeight = 480;

VistrelMainFrame* CurrentMainFrame() {
  return theApplication != nullptr ? theApplication->GetMainFrame() : nullptr;
}

template <typename T>
void DeleteAndClear(T*& p) {
  T* doomed = p;
  p = nullptr;
  VISTREL_DELETE(doomed);
}

}  // namespace

void MainFrameIdleProc(int32_t /*reserved*/) {
  if (VistrelMainFrame* frame = CurrentMainFrame()) frame->RenderFrame();
}

bool MainFrameWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  VistrelMainFrame* frame = CurrentMainFrame();
  return frame != nullptr ? frame->WindowProcPrependet(hWnd, msg, wParam, lParam) : true;
}

VistrelMainFrame::VistrelMainFrame(COLORREF background)
    : MainFrame(background, 1),
      smallIcon(nullptr),
      largeIcon(nullptr),
      viewMenu(nullptr),
      statusBar(nullptr),
      toolBar(nullptr),
      canvas(nullptr),
      leftSplitter(nullptr),
      splitter(nullptr),
      propertyPanel(sceneTree),
      lastCanvasWidth(0),
      lastCanvasHeight(0),
      scene(nullptr),
      navigation(
          camera, world, [this](float zoom) { SetZoomFactor(zoom); }, [this](int x, int y) { PickAt(x, y); }) {
  // A missing or unreadable icon file only leaves the library's default icon.
  String iconPath = PathEx::GetModulePath();
  iconPath += L"/";
  iconPath += X3D::StartPage::WindowIconFile;
  if (Icon* icon = Icon::ConstructUniqueFromFile(iconPath.GetBuffer())) {
    smallIcon = icon->GetImageAsDDBIcon(icon->FindImageIndex(WEXO_PACK_SIZE(16, 16)));
    largeIcon = icon->GetImageAsDDBIcon(icon->FindImageIndex(WEXO_PACK_SIZE(32, 32)));
    VISTREL_DELETE(icon);
  }

  Console::WriteMessageFws(L"Initial debug level is: %ls\n", Logging::GetDebugLevelName().GetBuffer());
  Logging::SetDebugLevel(1);
  Console::WriteMessageFws(L"New debug level is: %ls\n", Logging::GetDebugLevelName().GetBuffer());
}

VistrelMainFrame::~VistrelMainFrame() {
  Console::WriteInformation(L"VistrelMainFrame::VistrelMainFrame() Destruction of window initiated.\n");
  DeleteAndClear(scene);  // the whole scene graph goes with it
  DeleteAndClear(statusBar);
  DeleteAndClear(toolBar);
  DeleteAndClear(viewMenu);
  DeleteAndClear(canvas);
  DeleteAndClear(splitter);
  DeleteAndClear(leftSplitter);
  if (smallIcon != nullptr) DestroyIcon(smallIcon);
  if (largeIcon != nullptr) DestroyIcon(largeIcon);
  smallIcon = nullptr;
  largeIcon = nullptr;
}

int VistrelMainFrame::Run(int showCommand) {
  Console::WriteMessage(L"Starting ...\n");

  const INITCOMMONCONTROLSEX controls = {8, ICC_INTERNET_CLASSES};
  if (!InitCommonControlsEx(&controls)) {
    Console::WriteError(L"VistrelMainFrame::GetMainContent() Unable to initialize common controls extended!\n");
    InitCommonControls();
  }
  Themes::Init();
  RegisterWindowProcPrependet(MainFrameWindowProc);

  const String title = String::Format(Texts::Get(Texts::WindowTitle).GetBuffer(), programVersion, L"", L"", L"");
  if (!Show(mainFrameClassName, title.GetBuffer(), initialWidth, initialHeight, smallIcon, largeIcon,
            showCommand)) {
    Console::WriteError(L"VistrelMainFrame::Run() Window creation failed!\n");
    return -1;
  }

  // The screen's colour depth when there is a screen to ask, else 24.
  BYTE colorBits = 24;
  const BYTE depthBits = 16;
  if (HDC screen = GetDC(nullptr)) {
    colorBits = static_cast<BYTE>(GetDeviceCaps(screen, BITSPIXEL));
    ReleaseDC(nullptr, screen);
  }
  const bool openGL = canvas != nullptr && canvas->EnableOpenGL(colorBits, depthBits);
  int exitCode;
  if (openGL) {
    Console::WriteInformation(L"OpenGL enabled.\n");
    exitCode = MainFrame::Run(MainFrameIdleProc);
  } else {
    // Without a context nothing can be drawn, so no idle work either.
    Console::WriteError(L"OpenGL enabling failed!\n");
    exitCode = MainFrame::Run(nullptr);
  }
  if (openGL) canvas->DisableOpenGL();
  Console::WriteInformation(L"OpenGL disabled.\n");

  DestroyWindow();
  Themes::Release();
  return exitCode;
}

void VistrelMainFrame::OnCreate(HWND hWnd) {
  AddMenuBar(hWnd);
  AddStatusBar(hWnd);
  AddToolBar(hWnd);
  AddMainContent(hWnd);
  LoadStartPage();  // a page that cannot be read leaves an empty Scene; the reader says why
  FillSceneTree(hWnd);
  // Selecting the World makes it bold and lists its properties.
  if (TreeView* tree = sceneTree.GetControl()) tree->SetSelection(tree->GetFirstItem());
}

void VistrelMainFrame::AddStatusBar(HWND hWnd) {
  // "Ready." or the grid's reason for a refused value (the number ranges fit at
  // the first size, the longest reasons on a wider window), the page's
  // problems, file and shapes, then the view's zoom, projection and frame rate
  // (the last part also holds the size grip).
  static constexpr float partWidths[] = {0.243f, 0.118f, 0.142f, 0.1f, 0.118f, 0.119f, 0.16f};
  constexpr int partCount = static_cast<int>(sizeof partWidths / sizeof partWidths[0]);
  float* widths = static_cast<float*>(GlobalAlloc(GPTR, sizeof partWidths));
  RegisterGlobalAlloc(widths, __FILE__, __LINE__);
  for (int i = 0; i < partCount; ++i) widths[i] = partWidths[i];
  PWEXO_STATUSBAR bar = StatusBarCreateRegisterAndApplyImp(hWnd, IDC_STATUSBAR, partCount, widths);
  // The library copies the widths, so the block goes before anything can throw.
  UnregisterGlobalFree(widths, __FILE__, __LINE__);
  GlobalFree(widths);

  statusBar = VISTREL_NEW(StatusBar, bar);
  statusBar->SetText(0, L"Ready.");
  problems.Attach(statusBar, hWnd);
  UpdateViewStatus();
}

bool VistrelMainFrame::LoadStartPage() {
  const String modulePath = PathEx::GetModulePath();
  scene = VISTREL_NEW(Scene);
  navigation.SetScene(scene);
  String path(modulePath);
  path += L"/";
  path += X3D::StartPage::PageFile;
  problems.BeginRead(path.GetBuffer());
  const bool read = X3D::Parser::ReadWorld(modulePath, X3D::StartPage::PageFile, scene);
  int shapes = 0;
  ForEachDrawnShape(*scene, [&shapes](const ShapePlacement&) { ++shapes; });
  problems.EndRead(true, shapes);
  return read;
}
