// The tool bar: eight buttons in four groups, with tool tips.
#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoGdiAPI.h"
#include "app/EmbeddedIcons.h"
#include "app/LocalizedTexts.h"
#include "app/VistrelMainFrame.h"
#include "wexo/stock_icons.h"

namespace {

// Holds an icon as two functions, called only when the bar is built, and a tool tip as a text key
// that Texts::Get resolves then.
struct ToolButton {
  int id;
  const unsigned char* (*bytes)();
  unsigned int (*byteCount)();
  bool separatorBefore;
  const LocalizedText* toolTip;
};

// AddToolBar adds the buttons in this order. Orthographic must stay ahead of perspective, because
// the loop checks the orthographic button on reaching the perspective entry.
const ToolButton toolButtons[] = {
    {IDM_FILE_NEW, ICO_NEW2_16_Bytes, ICO_NEW2_16_ByteCount, false, &Texts::ToolTipNew},
    {IDM_FILE_OPEN, ICO_OPEN2_16_Bytes, ICO_OPEN2_16_ByteCount, false, &Texts::ToolTipOpen},
    {IDM_VIEW_ORTHOGRAPHIC, ICO_ORTHOGONAL_16_Bytes, ICO_ORTHOGONAL_16_ByteCount, true, &Texts::ToolTipOrthographic},
    {IDM_VIEW_PERSPECTIVE, ICO_PERSPECTIVE_16_Bytes, ICO_PERSPECTIVE_16_ByteCount, false, &Texts::ToolTipPerspective},
    {IDM_VIEW_ZOOMIN, ICO_ZOOMIN_16_Bytes, ICO_ZOOMIN_16_ByteCount, true, &Texts::ToolTipZoomIn},
    {IDM_VIEW_ZOOMOUT, ICO_ZOOMOUT_16_Bytes, ICO_ZOOMOUT_16_ByteCount, false, &Texts::ToolTipZoomOut},
    {IDM_VIEW_LIGHTING, ICO_LIGHTNINGON_16_Bytes, ICO_LIGHTNINGON_16_ByteCount, true, &Texts::ToolTipLighting},
    {IDM_HELP_ABOUT, ICO_INFO_16_Bytes, ICO_INFO_16_ByteCount, true, &Texts::ToolTipHelp},
};

// Keep in step with the literal 16, 16 passed to the icon loader in AddToolBar.
constexpr int buttonImageSize = 16;
constexpr int buttonPadding = 5;

}  // namespace

void VistrelMainFrame::AddToolBar(HWND hWnd) {
  // The frame owns the bar; its destructor deletes it.
  toolBar = VISTREL_NEW(ToolBar, ToolBarCreateRegisterAndApply(hWnd, IDC_TOOLBAR, buttonImageSize, buttonPadding));
  for (const ToolButton& button : toolButtons) {
    // Null for each button, so the cleanup below skips a bitmap the loader did not set.
    HBITMAP colour = nullptr;
    HBITMAP mask = nullptr;
    Icon::LoadIconBitmapsFromBytes(button.bytes(), button.byteCount(), 16, 16, true, false, true, &colour, &mask);
    // The button is added even when its bitmaps are null; the id addresses it in later calls.
    toolBar->AddButton(colour, mask, button.id, TBSTATE_ENABLED, 0, 0, button.separatorBefore, 0);
    // The bar keeps its own copies.
    if (colour != nullptr) DeleteObject(colour);
    if (mask != nullptr) DeleteObject(mask);
    toolBar->SetButtonToolTip(button.id, Texts::Get(*button.toolTip).GetBuffer());
    // The world starts orthographic.
    if (button.id == IDM_VIEW_PERSPECTIVE) toolBar->CheckButton(IDM_VIEW_ORTHOGRAPHIC, true);
  }
  // Shown once, after the loop has set up the buttons, tool tips and initial check.
  toolBar->Show();
}
