// The client area: one row of five cells, tree | splitter | canvas | splitter | grid.
#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoGdiAPI.h"
#include "app/EmbeddedIcons.h"
#include "app/VistrelMainFrame.h"

namespace {

constexpr int splitterWidth = 9;

struct TreeIcon {
  const unsigned char* (*bytes)();
  unsigned int (*byteCount)();
};

// Image i of the tree's list; the scene tree picks images by these indices.
const TreeIcon treeIcons[12] = {
    {ICO_WORLD_16_Bytes, ICO_WORLD_16_ByteCount},
    {ICO_X3D_LIGHTSOURCE_16_Bytes, ICO_X3D_LIGHTSOURCE_16_ByteCount},
    {ICO_X3D_SCENE_16_Bytes, ICO_X3D_SCENE_16_ByteCount},
    {ICO_X3D_TRANSFORM_16_Bytes, ICO_X3D_TRANSFORM_16_ByteCount},
    {ICO_X3D_SHAPE_16_Bytes, ICO_X3D_SHAPE_16_ByteCount},
    {ICO_X3D_APPEARANCE_16_Bytes, ICO_X3D_APPEARANCE_16_ByteCount},
    {ICO_X3D_MATERIAL_16_Bytes, ICO_X3D_MATERIAL_16_ByteCount},
    {ICO_X3D_TEXTURE_16_Bytes, ICO_X3D_TEXTURE_16_ByteCount},
    {ICO_X3D_BOX_16_Bytes, ICO_X3D_BOX_16_ByteCount},
    {ICO_X3D_CYLINDER_16_Bytes, ICO_X3D_CYLINDER_16_ByteCount},
    {ICO_X3D_CONE_16_Bytes, ICO_X3D_CONE_16_ByteCount},
    {ICO_X3D_SPHERE_16_Bytes, ICO_X3D_SPHERE_16_ByteCount},
};

void FillTreeImages(TreeView& tree) {
  HIMAGELIST images = tree.GetImageList(0);
  if (images == nullptr) return;
  for (const TreeIcon& icon : treeIcons) {
    HICON hIcon = Icon::LoadDDBIconFromBytes(icon.bytes(), icon.byteCount(), 16, 16, 0);
    if (hIcon == nullptr) continue;
    ImageList::AddIcon(images, hIcon);  // the list keeps its own copy
    DestroyIcon(hIcon);
  }
}

// A control the library could not make (logged by its construct function) gets
// no cell, so the rest of the window still comes up.
void AddVariableCell(LayouterRow& row, const wchar_t* name, Wnd* control, float weight, int minimum) {
  if (control != nullptr) row.AddCellVariableDimension(name, control, weight, minimum);
}

void AddFixedCell(LayouterRow& row, const wchar_t* name, Wnd* control, int size) {
  if (control != nullptr) row.AddCellFixedDimension(name, control, size);
}

}  // namespace

void VistrelMainFrame::AddMainContent(HWND hWnd) {
  RowLayouter* layouter = VISTREL_NEW(RowLayouter);
  RegisterLayouter(layouter);  // the frame owns the layout from here on
  LayouterRow* row = layouter->AddRowVariableHeight(1.0f, 60);

  treeView = TreeView::ConstructWeak(hWnd, IDC_TREEVIEW, 0, 0, 160, 160, 16, 16);
  if (treeView != nullptr) FillTreeImages(*treeView);
  AddVariableCell(*row, L"TreeView", treeView, 0.2f, 100);

  leftSplitter = RowLayoutSplitter::ConstructWeak(hWnd, IDC_LEFTSPLITTER, 0, 0, splitterWidth, splitterWidth);
  AddFixedCell(*row, L"MainContentLeftSplitter", leftSplitter, splitterWidth);

  canvas = Blank::ConstructUniqueCanvas(hWnd, IDC_CANVAS, 0, 0, 100, 100);
  AddVariableCell(*row, L"MainContentCanvas", canvas, 0.4f, 100);

  splitter = RowLayoutSplitter::ConstructWeak(hWnd, IDC_SPLITTER, 0, 0, splitterWidth, splitterWidth);
  AddFixedCell(*row, L"MainContentSplitter", splitter, splitterWidth);

  propertyGrid = PropGridCtl::ConstructWeak(hWnd, IDC_PROPERTYGRID, 0, 0, 100, 100);
  AddVariableCell(*row, L"MainContentPropertyGrid", propertyGrid, 0.4f, 60);

  VISTREL_DELETE(row);
  VISTREL_DELETE(layouter);

  if (propertyGrid != nullptr) {
    propertyGrid->ShowToolTips(false);
    propertyGrid->ShowPropertyDescription(true);
  }
}
