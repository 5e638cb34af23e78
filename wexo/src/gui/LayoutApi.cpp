// The flat functions of the row layouter and the splitter.
#include "gui/Layout.h"
#include "gui/Splitter.h"

using namespace wexo::gui;

// The handle is the object's own address, so the layouter lives until it is passed to
// CRowLayouter_Destruct.
PWEXO_LAYOUTER CRowLayouter_Construct(void) { return (new LayouterImp())->Handle(); }

// Deletes only what the registry still finds, so a null or unknown handle gives FALSE. The
// layouter owns its rows, so their handles end with it.
BOOL CRowLayouter_Destruct(PWEXO_LAYOUTER pLayouter) {
  LayouterImp* l = LayouterImp::FromHandle(pLayouter);
  if (l == nullptr) return FALSE;
  delete l;
  return TRUE;
}

BOOL CRowLayouter_CheckType(PWEXO_LAYOUTER pLayouter) { return LayouterImp::FromHandle(pLayouter) != nullptr; }

PWEXO_LAYOUTER_ROW CRowLayouter_AddRowVariableHeight(PWEXO_LAYOUTER pLayouter, float weight, int minimum) {
  LayouterImp* l = LayouterImp::FromHandle(pLayouter);
  return l != nullptr ? l->AddRow(weight, minimum)->Handle() : nullptr;
}

namespace {
// Both public variants fill in the sizes and leave name and window to this function. A frame is
// refused as cell content, and a null name is stored as an empty one.
BOOL AddCell(PWEXO_LAYOUTER_ROW pRow, LPCWSTR name, PWEXO_WND pWnd, LayoutCell cell) {
  LayoutRowImp* row = LayoutRowImp::FromHandle(pRow);
  WindowImp* window = WindowImp::FromHandle(pWnd);
  if (row == nullptr || window == nullptr || window->Kind() == WindowKind::Frame) return FALSE;
  cell.name = name != nullptr ? name : L"";
  cell.window = window;
  row->AddCell(std::move(cell));
  return TRUE;
}
}  // namespace

BOOL CLayouterRow_AddCellFixedDimension(PWEXO_LAYOUTER_ROW pRow, LPCWSTR name, PWEXO_WND pWnd, int size) {
  return AddCell(pRow, name, pWnd, LayoutCell{L"", nullptr, true, size, 0.0f, 0});
}

BOOL CLayouterRow_AddCellVariableDimension(PWEXO_LAYOUTER_ROW pRow, LPCWSTR name, PWEXO_WND pWnd, float weight,
                                           int minimum) {
  // Follows the field order of LayoutCell: weight 2 and minimum 50 give fixed false, size 0,
  // weight 2, minimum 50.
  return AddCell(pRow, name, pWnd, LayoutCell{L"", nullptr, false, 0, weight, minimum});
}

PWEXO_WND CRowLayoutSplitter_Construct(HWND hWndParent, UINT id, int x, int y, int width, int height) {
  WindowImp* parent = WindowImp::FromHandle(hWndParent);
  // Raises a wide string instead of answering null, so a caller that wants to go on must catch
  // const wchar_t*.
  if (parent == nullptr || parent->Window() == nullptr) throw L"CRowLayoutSplitter_Construct() No parent window!";
  return (new SplitterImp(parent->Window(), id, x, y, width, height))->Handle();
}

BOOL CRowLayoutSplitter_CheckType(PWEXO_WND pWnd) { return SplitterImp::FromImp(pWnd) != nullptr; }
