// The program's one top-level window: menus, tool bar, status bar and the row
// tree | splitter | canvas | splitter | grid, with the World and the loaded Scene.
//
// The parts are spread over files by job: VistrelMainFrame.cpp (construction,
// Run, creation sequence, status bar, start page, the two library callbacks),
// MainContent.cpp (the five cells), MenuBar.cpp and ToolBar.cpp, WindowProc.cpp
// (message dispatch), Commands.cpp (menu and tool-bar commands), AboutBox.cpp,
// RenderFrame.cpp, PageOpening.cpp (Open, New, Reload, Recent, drops and
// following the page's file), EditCommands.cpp (Undo, Redo, the modified mark
// and the question before unsaved edits are left), CanvasView.cpp (picking, the highlight, Fit all and Reset
// view, the status bar's view parts). The two panels are classes of their own (SceneTreePanel,
// PropertyGridPanel); the frame owns one of each and forwards to them.
#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Wexo_Wrapper/String.h"
#include "Wexo_Wrapper/WexoBarCtrlsAPI.h"
#include "Wexo_Wrapper/WexoBaseCtrlsAPI.h"
#include "Wexo_Wrapper/WexoComCtrlsAPI.h"
#include "Wexo_Wrapper/WexoLayoutAPI.h"
#include "X3D/PropertyValue.h"
#include "X3D/X3DNodeSimple.h"
#include "app/CanvasNavigation.h"
#include "app/EditHistory.h"
#include "app/PageProblems.h"
#include "app/PageReading.h"
#include "app/PageSaving.h"
#include "app/PropertyGridPanel.h"
#include "app/RecentPages.h"
#include "app/SceneTreePanel.h"
#include "render/FrameSlicing.h"
#include "render/ViewCamera.h"

class X3DNode;
class FileWatch;

// Fixed child-control identifiers (notifications carry them).
enum MainFrameControlId : UINT {
  IDC_STATUSBAR = 100,
  IDC_TOOLBAR = 200,
  IDC_TREEVIEW = 300,
  IDC_CANVAS = 302,
  IDC_SPLITTER = 303,
  IDC_PROPERTYGRID = 304,
  IDC_LEFTSPLITTER = 306,
};

// Menu and tool-bar command identifiers (the low word of WM_COMMAND's wParam).
enum MainFrameCommandId : UINT {
  IDM_FILE_NEW = 11,
  IDM_FILE_OPEN = 12,
  IDM_FILE_RELOAD = 13,
  IDM_FILE_RECENT = 14,  // the item that opens the Recent submenu
  IDM_FILE_SAVE = 15,
  IDM_FILE_SAVE_AS = 16,
  IDM_FILE_QUIT = 19,
  IDM_EDIT_UNDO = 21,
  IDM_EDIT_REDO = 22,
  IDM_VIEW_ORTHOGRAPHIC = 31,
  IDM_VIEW_PERSPECTIVE = 32,
  IDM_VIEW_ZOOMIN = 33,
  IDM_VIEW_ZOOMOUT = 34,
  IDM_VIEW_LIGHTING = 35,
  IDM_VIEW_FITALL = 36,
  IDM_VIEW_RESET = 37,
  IDM_VIEW_PROBLEMS = 38,
  IDM_HELP_ABOUT = 51,
  IDM_FILE_RECENT_FIRST = 71,  // the Recent submenu's entries, newest first
  IDM_FILE_RECENT_LAST = IDM_FILE_RECENT_FIRST + RecentPages::capacity - 1,
};

// An accelerator delivers its command with 1 in the high word.
constexpr WPARAM AcceleratorCommand(UINT id) { return (WPARAM{1} << 16) | id; }

// "0.1": the {0} of the window title and the About box.
extern const wchar_t* const programVersion;
// The window class name handed to the library.
extern const wchar_t* const mainFrameClassName;
// The number of the registered "UWM_WINDOWCREATED" message, fixed before main runs.
extern const UINT uwmWindowCreated;

// The library's object-less callbacks; they reach the frame through theApplication.
void MainFrameIdleProc(int32_t reserved);
bool MainFrameWindowProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);

class VistrelMainFrame : public MainFrame {
public:
  explicit VistrelMainFrame(COLORREF background);
  ~VistrelMainFrame() override;

  // Creates and shows the window and runs the message loop until it closes.
  // Answers the loop's exit code, or -1 when the window cannot be created.
  int Run(int showCommand);

  // Creation sequence, run for WM_CREATE.
  void OnCreate(HWND hWnd);
  void AddMenuBar(HWND hWnd);
  void AddStatusBar(HWND hWnd);
  void AddToolBar(HWND hWnd);
  void AddMainContent(HWND hWnd);
  bool LoadStartPage();

  // The page to open instead of the start page (relative to the current directory); before Run.
  void SetInitialPage(const std::wstring& path) { initialPage = path; }
  // Reads the page at path (relative to the current directory) into a new Scene
  // that replaces the shown one, keeping the view. False, with one error line
  // naming the file and the reason, when the file cannot be read: the shown
  // scene stays then.
  bool OpenPage(const std::wstring& path);
  // File › New: an empty Scene; the World stays as it is.
  void NewScene();
  // File › Reload: the page again, the view kept and the node at the same tree path re-selected.
  bool ReloadPage();
  // File › Open: the chooser, in the current page's folder.
  void ChooseAndOpenPage();
  // File › Recent: the index-th page of the list.
  void OpenRecentPage(size_t index);
  // From the idle handler: reloads once the page's file has had no change for a moment.
  void FollowPageFile();
  // File › Save and Save As (PageSaving.cpp): the edits written back into the page.
  void SavePage();
  void SavePageAs();

  // One slice of the frame on the canvas (the whole frame when it fits the
  // budget), then the pacing that brings the loop back idle.
  void RenderFrame();
  // How long one slice may draw, and the shapes every slice draws at least
  // (a scene no larger is drawn whole every pass); the frame starts again.
  void SetFrameSlicing(std::chrono::milliseconds budget, size_t minimumShapes);
  const OpenGL::FrameProgress& GetFrameProgress() const { return frameProgress; }

  // Sees every message of the window first. False only for the window-created message.
  bool WindowProcPrependet(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  void OnCommand(WPARAM wParam, LPARAM lParam);
  void OnZoom(bool zoomIn);
  // The one place the zoom changes: clamps to 1/64 ... 64, keeps Zoom in and
  // Zoom out enabled exactly while they can act, asks for a new projection.
  void SetZoomFactor(float zoom);
  // View › Fit all: the scene's bounding box fills the canvas with a margin.
  void FitAll();
  // View › Reset view: the first view (orientation, zoom 1).
  void ResetView();
  // Selects the shape under the canvas pixel (device pixels) in the tree, or the World.
  void PickAt(int x, int y);
  void OnDestroy();
  void OnNcDestroy();
  LRESULT OnWindowCreated();

  // Scene tree panel (SceneTreePanel.h tells what each does).
  void FillSceneTree(HWND /*hWnd*/) { sceneTree.Fill(world, scene); }
  void InsertSceneNode(X3DNode* node, HTREEITEM parent) { sceneTree.InsertNode(node, parent); }
  static X3DNode* FindNodeByProperty(X3DNode* node, const wchar_t* name, PropertyKind kind, uint32_t w1,
                                     uint32_t w2, uint32_t w3) {
    return SceneTreePanel::FindNodeByProperty(node, name, kind, w1, w2, w3);
  }
  // Bold state of the old and the new item, then the new item's node in the grid.
  void OnTreeSelectionChanged(const NMTREEVIEWW* n) {
    if (!sceneTree.MarkSelection(n)) return;
    ShowNodeProperties(n->itemOld.hItem, n->itemNew.hItem);
    HighlightItem(n->itemNew.hItem);
  }

  // Property grid panel (PropertyGridPanel.h); the old item is not needed.
  void ShowNodeProperties(HTREEITEM /*oldItem*/, HTREEITEM newItem) { propertyPanel.ShowNodeProperties(newItem); }
  // Writes the edit into the node (an edit of the page's viewpoint or
  // navigation settings also moves the view); the Edit menu and title follow.
  void ApplyPropertyEdit(const WEXO_NMPROPGRID* notification);
  // A frame in progress starts again after any change to the scene.
  void CountSceneEdit() { ++sceneEdits; }

  // Edit › Undo and Redo: the step's values back or again, and the grid, the
  // tree and the title follow. Nothing happens when there is no such step.
  void UndoEdit();
  void RedoEdit();
  // The scene as it stands is what the page's file now holds (after a save).
  void MarkPageSaved();
  // Whether unsaved edits may go: true when there are none, or the user
  // discards them, or saves them; false (nothing changes) when the user cancels.
  bool MayLeaveEdits();
  // The Edit menu's items and the title's modified mark as the history stands.
  void ShowEditState();

  // Read access for the panels' and the shell's tests.
  World& GetWorld() { return world; }
  Scene* GetScene() const { return scene; }
  Blank* GetCanvas() const { return canvas; }
  TreeView* GetTreeView() const { return sceneTree.GetControl(); }
  size_t GetSceneTreeItemCount() const { return sceneTree.ItemCount(); }
  PropGridCtl* GetPropertyGrid() const { return propertyPanel.GetControl(); }
  ToolBar* GetToolBar() const { return toolBar; }
  Menu* GetViewMenu() const { return viewMenu; }
  Menu* GetRecentMenu() const { return recentMenu; }
  EditHistory& GetEditHistory() { return history; }
  // The open page's absolute path; empty after File › New.
  const std::wstring& GetPagePath() const { return pagePath; }
  bool IsShowingStartPage() const { return showingStartPage; }
  // How often the open page was read again (Reload, or its file changed).
  int GetReloadCount() const { return pageReads; }
  const RecentPages& GetRecentPages() const { return recent; }
  bool HasWindowIcons() const { return smallIcon != nullptr && largeIcon != nullptr; }
  const OpenGL::ViewCamera& GetCamera() const { return camera; }
  CanvasNavigation& GetNavigation() { return navigation; }
  // The shape whose outline the canvas shows; null when the selection is no shape.
  Shape* GetHighlightedShape() const { return highlighted; }
  // What went wrong while the current page was read; every read goes between its BeginRead and EndRead.
  PageProblems& GetPageProblems() { return problems; }

private:
  void SetOrthographicProjection(bool orthographic);
  void ToggleLighting();
  void ShowAboutBox();
  void Quit();
  void HighlightItem(HTREEITEM item);
  void DrawHighlight();
  bool CanvasDeviceSize(int& width, int& height) const;
  void UpdateViewStatus();
  void SetViewStatusPart(int part, const String& text);
  // Reads the page at path into target between the problems' BeginRead and EndRead.
  // Reads the page into target without freezing the window (PageReading.h);
  // a cancelled read leaves target, the page folder and the page's problems as they were.
  PageReading::Result ReadPage(const std::wstring& path, Scene* target, bool firstRead);
  // The new scene takes the old one's place in the canvas, the tree and the
  // grid; the old one is deleted as at exit. keepSelection: the node at the
  // selected tree path is selected again when there is one (else the World).
  void ReplaceScene(Scene* fresh, bool keepSelection);
  // The scene's viewpoint (when opened, not read again) and headlight (PageEnvironment.cpp).
  void BindPageEnvironment(bool opened);
  // Watches pagePath (none when it is empty) and shows it in the title.
  void FollowPage(const std::wstring& path, bool startPage);
  void ShowTitle();
  void FillRecentMenu();
  void SavePageTo(const std::wstring& target);
  static void OnDropFiles(void* context, LPCWSTR path);
  static BOOL OnCloseQuery(void* context);
  // The history is emptied: the scene as it stands is the page.
  void ForgetEdits();
  void ShowRestoredValues();

  HICON smallIcon;
  HICON largeIcon;
  Menu* viewMenu;
  Menu* editMenu = nullptr;
  StatusBar* statusBar;
  ToolBar* toolBar;
  Blank* canvas;
  RowLayoutSplitter* leftSplitter;
  RowLayoutSplitter* splitter;
  SceneTreePanel sceneTree;
  PropertyGridPanel propertyPanel;  // shows the nodes of sceneTree's items
  int32_t lastCanvasWidth;
  int32_t lastCanvasHeight;
  Scene* scene;
  World world;
  OpenGL::ViewCamera camera;  // the view of the World's zoom and projection
  CanvasNavigation navigation;
  Shape* highlighted = nullptr;
  // The status bar's view parts: frames since the last update, and when that was.
  int framesSinceStatus = 0;
  std::chrono::steady_clock::time_point lastStatusUpdate;
  std::wstring shownViewStatus[3];  // zoom, projection, frame rate as last written
  // The frame drawn in slices (RenderFrame.cpp).
  OpenGL::FrameProgress frameProgress;
  std::chrono::milliseconds sliceBudget{30};
  size_t sliceMinimumShapes = 64;
  unsigned sceneEdits = 0;

  EditHistory history;  // the grid's edits since the page was read
  PageProblems problems;  // the page's problems and the status bar's page parts (count, file, shapes)
  RecentPages recent;
  Menu* recentMenu = nullptr;
  std::wstring initialPage;  // from the command line; empty: the start page
  std::wstring pagePath;
  bool showingStartPage = false;
  int pageReads = 0;
  std::unique_ptr<FileWatch> pageWatch;
  PageSaving saving;  // the open page's bytes as read, for File › Save
  // A change seen on the page's file waits until the writes have settled.
  bool pageChangePending = false;
  std::chrono::steady_clock::time_point pageChangedAt;
};
