// The client area: one row of five cells, tree | splitter | canvas | splitter | grid.
#include "Wexo_Wrapper/Tracking.h"
#include "app/VistrelMainFrame.h"

namespace {

constexpr int splitterWidth = 9;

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

  sceneTree.Create(hWnd, IDC_TREEVIEW);
  AddVariableCell(*row, L"TreeView", sceneTree.GetControl(), 0.2f, 100);

  leftSplitter = RowLayoutSplitter::ConstructWeak(hWnd, IDC_LEFTSPLITTER, 0, 0, splitterWidth, splitterWidth);
  AddFixedCell(*row, L"MainContentLeftSplitter", leftSplitter, splitterWidth);

  canvas = Blank::ConstructUniqueCanvas(hWnd, IDC_CANVAS, 0, 0, 100, 100);
  AddVariableCell(*row, L"MainContentCanvas", canvas, 0.4f, 100);

  splitter = RowLayoutSplitter::ConstructWeak(hWnd, IDC_SPLITTER, 0, 0, splitterWidth, splitterWidth);
  AddFixedCell(*row, L"MainContentSplitter", splitter, splitterWidth);

  propertyPanel.Create(hWnd, IDC_PROPERTYGRID, statusBar);
  AddVariableCell(*row, L"MainContentPropertyGrid", propertyPanel.GetControl(), 0.4f, 60);

  VISTREL_DELETE(row);
  VISTREL_DELETE(layouter);
}
