// The menu and tool-bar commands: projection, zoom, lighting, Fit all, Reset view,
// About and Quit, which change only the World's view state, the camera and the
// menu and tool-bar states (the next frame shows the change), the File
// commands, which PageOpening.cpp carries out, and Undo and Redo (EditCommands.cpp).
#include <algorithm>

#include "Wexo_Wrapper/WexoGdiAPI.h"
#ifdef VISTREL_TEST_HOOKS
#include "app/CommandHook.h"
#endif
#include "app/EmbeddedIcons.h"
#include "app/LocalizedTexts.h"
#include "app/VistrelMainFrame.h"

#ifdef VISTREL_TEST_HOOKS
namespace CommandHook {
// Stays null until a test assigns it, which is why OnCommand checks it before the call.
void (*beforeCommand)(WPARAM wParam) = nullptr;
}
#endif

namespace {
// Both limits are powers of two, so steps by 2 or 0.5 from zoom 1 land on them without rounding:
// six doublings give exactly 64, six halvings exactly 1/64. Factors that are no power of two rely
// on the clamp in SetZoomFactor to end on the limit itself.
constexpr float maximumZoom = 64.0f;
constexpr float minimumZoom = 0.015625f;  // 1/64
}  // namespace

// Compares the whole wParam, not just its low word, so a command that also has a shortcut needs
// both case labels. A value with another high word, or an unknown id, matches nothing and is
// ignored.
void VistrelMainFrame::OnCommand(WPARAM wParam, LPARAM /*lParam*/) {
#ifdef VISTREL_TEST_HOOKS
  if (CommandHook::beforeCommand != nullptr) CommandHook::beforeCommand(wParam);
#endif

  // Menu items and buttons send the plain id, accelerators the id with high word 1.
  if (wParam >= IDM_FILE_RECENT_FIRST && wParam <= IDM_FILE_RECENT_LAST) {
    // The offset from the first id is the zero-based index: IDM_FILE_RECENT_FIRST itself opens
    // entry 0. The ids must therefore stay contiguous and in list order.
    OpenRecentPage(wParam - IDM_FILE_RECENT_FIRST);
    return;
  }
  switch (wParam) {
    case IDM_FILE_NEW:
    case AcceleratorCommand(IDM_FILE_NEW):
      NewScene();
      break;
    case IDM_FILE_OPEN:
    case AcceleratorCommand(IDM_FILE_OPEN):
      ChooseAndOpenPage();
      break;
    case IDM_FILE_RELOAD:
    case AcceleratorCommand(IDM_FILE_RELOAD):
      ReloadPage();
      break;
    case IDM_FILE_SAVE:
    case AcceleratorCommand(IDM_FILE_SAVE):
      SavePage();
      break;
    case IDM_FILE_SAVE_AS:
    case AcceleratorCommand(IDM_FILE_SAVE_AS):
      SavePageAs();
      break;
    case IDM_FILE_QUIT:
    case AcceleratorCommand(IDM_FILE_QUIT):
      Quit();
      break;
    case IDM_EDIT_UNDO:
    case AcceleratorCommand(IDM_EDIT_UNDO):
      UndoEdit();
      break;
    case IDM_EDIT_REDO:
    case AcceleratorCommand(IDM_EDIT_REDO):
      RedoEdit();
      break;
    case IDM_VIEW_ORTHOGRAPHIC:
    case AcceleratorCommand(IDM_VIEW_ORTHOGRAPHIC):
      SetOrthographicProjection(true);
      break;
    case IDM_VIEW_PERSPECTIVE:
    case AcceleratorCommand(IDM_VIEW_PERSPECTIVE):
      SetOrthographicProjection(false);
      break;
    case IDM_VIEW_ZOOMIN:
    case AcceleratorCommand(IDM_VIEW_ZOOMIN):
      OnZoom(true);
      break;
    case IDM_VIEW_ZOOMOUT:
    case AcceleratorCommand(IDM_VIEW_ZOOMOUT):
      OnZoom(false);
      break;
    case IDM_VIEW_LIGHTING:
    case AcceleratorCommand(IDM_VIEW_LIGHTING):
      ToggleLighting();
      break;
    case IDM_VIEW_FITALL:
    case AcceleratorCommand(IDM_VIEW_FITALL):
      FitAll();
      break;
    case IDM_VIEW_RESET:
    case AcceleratorCommand(IDM_VIEW_RESET):
      ResetView();
      break;
    // Only the plain id is handled, in step with the menu text, which names no shortcut.
    case IDM_VIEW_PROBLEMS:
      problems.Show();
      break;
    case IDM_HELP_ABOUT:
    case AcceleratorCommand(IDM_HELP_ABOUT):
      ShowAboutBox();
      break;
    default:
      break;
  }
}

void VistrelMainFrame::Quit() {
  // MayLeaveEdits may ask the user, and for Save it sends a save command to this window and waits
  // for it, so OnCommand can be entered again before Quit goes on. Cancel, or a save after which
  // the history is still modified, keeps the program running.
  if (MayLeaveEdits()) MainFrame::PostQuitMessage(0);
}

// Keeps the World's flag, the two menu texts and the two tool-bar buttons in step, so a switch of
// projection should come through here, as ResetView's does.
void VistrelMainFrame::SetOrthographicProjection(bool orthographic) {
  world.SetOrthographic(orthographic);
  // The texts are looked up on every switch, so a changed locale shows at once.
  String orthographicText = Texts::Get(Texts::MenuViewOrthographic);
  // The menu marks the projection by a prefix in the item's text. It goes before the freshly
  // looked-up text, not the text the item has now, so prefixes don't pile up over repeated
  // switches.
  orthographicText.Prepend(orthographic ? Texts::activeProjectionPrefix : Texts::inactiveProjectionPrefix);
  String perspectiveText = Texts::Get(Texts::MenuViewPerspective);
  perspectiveText.Prepend(orthographic ? Texts::inactiveProjectionPrefix : Texts::activeProjectionPrefix);

  const HWND bar = GetHToolBar();
  const UINT active = orthographic ? IDM_VIEW_ORTHOGRAPHIC : IDM_VIEW_PERSPECTIVE;
  const UINT inactive = orthographic ? IDM_VIEW_PERSPECTIVE : IDM_VIEW_ORTHOGRAPHIC;
  if (viewMenu != nullptr) viewMenu->SetMenuItemText(IDM_VIEW_ORTHOGRAPHIC, orthographicText.GetBuffer());
  // The button being left is released before the other is pressed, so the two are not shown
  // checked together.
  SendMessageW(bar, TB_CHECKBUTTON, inactive, 0);
  if (viewMenu != nullptr) viewMenu->SetMenuItemText(IDM_VIEW_PERSPECTIVE, perspectiveText.GetBuffer());
  SendMessageW(bar, TB_CHECKBUTTON, active, 1);
}

// One step doubles or halves the zoom. The product may lie beyond a limit, since SetZoomFactor
// clamps it: at 64, zooming in asks for 128 and gets 64.
void VistrelMainFrame::OnZoom(bool zoomIn) { SetZoomFactor(world.GetZoom() * (zoomIn ? 2.0f : 0.5f)); }

// The zoom commands, FitAll and ResetView all set the zoom here, which keeps the clamping and the
// command states together. Writing to the World directly would leave the menu and tool bar showing
// the old state.
void VistrelMainFrame::SetZoomFactor(float zoom) {
  world.SetZoom(std::clamp(zoom, minimumZoom, maximumZoom));
  // A command that would cross a limit stays off until the zoom moves back.
  const HMENU menuBar = GetHMenuBar();
  const HWND bar = GetHToolBar();
  // The zoom is read back after clamping, and a command goes off only at its limit. At 48, Zoom in
  // stays on; the next step asks for 96, gets 64, and then 64 < 64 is false and turns it off.
  const bool canZoomIn = world.GetZoom() < maximumZoom;
  const bool canZoomOut = world.GetZoom() > minimumZoom;
  // MF_BYCOMMAND lets the menu bar's handle find the item inside its submenu, so the View menu's
  // own handle isn't needed.
  EnableMenuItem(menuBar, IDM_VIEW_ZOOMIN, MF_BYCOMMAND | (canZoomIn ? MF_ENABLED : MF_GRAYED));
  SendMessageW(bar, TB_ENABLEBUTTON, IDM_VIEW_ZOOMIN, canZoomIn ? 1 : 0);
  EnableMenuItem(menuBar, IDM_VIEW_ZOOMOUT, MF_BYCOMMAND | (canZoomOut ? MF_ENABLED : MF_GRAYED));
  SendMessageW(bar, TB_ENABLEBUTTON, IDM_VIEW_ZOOMOUT, canZoomOut ? 1 : 0);
  // The zoom enters the scene through the projection, so the next frame must set that up again.
  world.SetProjectionChanged(true);
}

void VistrelMainFrame::ToggleLighting() {
  const bool lightingOn = !world.IsLightingEnabled();
  world.SetLightingEnabled(lightingOn);

  // No check mark for lighting: the images alone show the state.
  if (viewMenu != nullptr) {
    HICON icon = lightingOn
                     ? Icon::LoadDDBIconFromBytes(ICO_LIGHTNINGON_13_Bytes(), ICO_LIGHTNINGON_13_ByteCount(), 13, 13, 0)
                     : Icon::LoadDDBIconFromBytes(ICO_LIGHTNINGOFF_13_Bytes(), ICO_LIGHTNINGOFF_13_ByteCount(), 13,
                                                  13, 0);
    // If the icon can't be loaded, the item keeps its previous image, although the lighting itself
    // has already changed.
    if (icon != nullptr) viewMenu->SetMenuItemIcon(IDM_VIEW_LIGHTING, icon, 0);
  }
  if (toolBar != nullptr) {
    HBITMAP colour = nullptr;
    HBITMAP mask = nullptr;
    if (lightingOn) {
      // Both handles start as null, so a bitmap that isn't delivered is skipped by the deletes
      // below.
      Icon::LoadIconBitmapsFromBytes(ICO_LIGHTNINGON_16_Bytes(), ICO_LIGHTNINGON_16_ByteCount(), 16, 16, true, false,
                                     true, &colour, &mask);
    } else {
      Icon::LoadIconBitmapsFromBytes(ICO_LIGHTNINGOFF_16_Bytes(), ICO_LIGHTNINGOFF_16_ByteCount(), 16, 16, true,
                                     false, true, &colour, &mask);
    }
    toolBar->ReplaceButtonImage(IDM_VIEW_LIGHTING, colour, mask);
    // The bitmaps belong to this method and go only after ReplaceButtonImage has returned;
    // deleting them earlier would hand it dead handles.
    if (colour != nullptr) DeleteObject(colour);
    if (mask != nullptr) DeleteObject(mask);
    InvalidateRect(toolBar->GetHWnd(), nullptr, TRUE);
  }
}
