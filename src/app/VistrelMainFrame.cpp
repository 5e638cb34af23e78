// Construction and teardown of the main window, Run with its message loop, the
// creation sequence, the status bar, the start page and the library callbacks.
#include "app/VistrelMainFrame.h"

#include "Wexo_Wrapper/PathEx.h"
#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoAPI.h"
#include "Wexo_Wrapper/WexoFilesAPI.h"
#include "Wexo_Wrapper/WexoGdiAPI.h"
#include "X3D/SceneBounds.h"
#include "X3D/StartPage.h"
#include "X3D/X3DParser.h"
#include "app/LocalizedTexts.h"
#include "app/PageFile.h"
#include "app/VistrelApplication.h"
#include "render/Textures.h"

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

// The shapes the frame draws (a shape without geometry draws nothing).
int CountShapes(Scene* scene) {
  int shapes = 0;
  if (scene != nullptr) ForEachDrawnShape(*scene, [&shapes](const ShapePlacement&) { ++shapes; });
  return shapes;
}

}  // namespace

void MainFrameIdleProc(int32_t /*reserved*/) {
  if (VistrelMainFrame* frame = CurrentMainFrame()) {
    frame->FollowPageFile();
    frame->RenderFrame();
  }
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
  propertyPanel.SetHistory(&history);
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
  DeleteAndClear(editMenu);
  DeleteAndClear(recentMenu);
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
  ShowTitle();  // the page was chosen while the window was created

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
  if (initialPage.empty()) {
    LoadStartPage();  // a page that cannot be read leaves an empty Scene; the reader says why
  } else {
    scene = VISTREL_NEW(Scene);
    navigation.SetScene(scene);
    const std::wstring path = PageFile::Absolute(initialPage);
    // A page that cannot be read leaves the empty Scene, and is followed, so it
    // shows once it is written; its error line is that page's problem.
    if (PageFile::WhyUnreadable(path).empty()) {
      ReadPage(path, scene, true);
    } else {
      problems.BeginRead(path);
      PageFile::ReportUnreadable(path);
      problems.EndRead(true, 0);
    }
    FollowPage(path, false);
  }
  SetDropFilesProc(&VistrelMainFrame::OnDropFiles, this);
  SetCloseQueryProc(&VistrelMainFrame::OnCloseQuery, this);
  BindPageEnvironment(true);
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
  String path = PathEx::GetModulePath();
  path += L"/";
  path += X3D::StartPage::PageFile;
  scene = VISTREL_NEW(Scene);
  navigation.SetScene(scene);
  const std::wstring page = path.GetBuffer() != nullptr ? path.GetBuffer() : L"";
  const bool read = ReadPage(page, scene, true) == PageReading::Result::Read;
  FollowPage(page, true);
  return read;
}

PageReading::Result VistrelMainFrame::ReadPage(const std::wstring& path, Scene* target, bool firstRead) {
  problems.BeginRead(path);
  OpenGL::SetPageFolder(PageFile::FolderOf(path).c_str());
  const PageReading::Result result = PageReading::ReadPage(GetHWnd(), String(path.c_str()), *target);
  if (result == PageReading::Result::Cancelled) {
    OpenGL::SetPageFolder(pagePath.empty() ? nullptr : PageFile::FolderOf(pagePath).c_str());
    problems.CancelRead(CountShapes(scene));
  } else {
    problems.EndRead(firstRead, CountShapes(target));
    saving.Remember(path, *target, world);
  }
  return result;
}

void VistrelMainFrame::ReplaceScene(Scene* fresh, bool keepSelection) {
  const std::vector<int> selection = keepSelection ? sceneTree.SelectedPath() : std::vector<int>();
  ForgetEdits();  // its steps name the old scene's nodes
  highlighted = nullptr;
  Scene* old = scene;
  scene = fresh;
  navigation.SetScene(scene);
  BindPageEnvironment(!keepSelection);
  // The tree forgets the old items before their nodes go; the old textures are
  // registered under the old page's urls.
  FillSceneTree(GetHWnd());
  OpenGL::DeleteAllTextures();
  DeleteAndClear(old);  // the whole scene graph goes with it, as at exit
  if (sceneTree.SelectPath(selection)) return;
  if (TreeView* tree = sceneTree.GetControl()) tree->SetSelection(tree->GetFirstItem());
}

void VistrelMainFrame::ShowTitle() {
  String title = String::Format(Texts::Get(Texts::WindowTitle).GetBuffer(), programVersion, L"", L"", L"");
  std::wstring text = title.GetBuffer() != nullptr ? title.GetBuffer() : L"";
  if (!showingStartPage && !pagePath.empty()) {
    text = PageFile::NameOf(pagePath) + L" \u2014 " + text;
  }
  if (history.IsModified()) text.insert(0, L"*");
  if (GetWeakImp() != nullptr) SetWindowText(text.c_str());
}
