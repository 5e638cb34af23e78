// The flat functions of the property grid.
#include "gui/Grid.h"

using namespace wexo::gui;

// Throws a wide string literal when the parent handle is unknown or has no window, so a caller has
// to catch const wchar_t* and must not expect a null return. The new grid is not deleted here; the
// caller only gets its handle.
PWEXO_WND CPropGridCtl_Construct(HWND hWndParent, UINT id, int x, int y, int width, int height) {
  WindowImp* parent = WindowImp::FromHandle(hWndParent);
  if (parent == nullptr || parent->Window() == nullptr) throw L"CPropGridCtl_Construct() No parent window!";
  return (new GridImp(parent->Window(), id, x, y, width, height))->Handle();
}

BOOL CPropGridCtl_CheckType(PWEXO_WND pWnd) { return GridImp::FromImp(pWnd) != nullptr; }

// The flags argument is accepted but ignored. Returns -1 when pGrid is not a grid handle;
// otherwise the result of AddItem is passed on unchanged.
int CPropGridCtl_AddItem(PWEXO_WND pGrid, LPCWSTR catalog, LPCWSTR name, int /*flags*/, LPCWSTR description,
                         LPARAM value, const float* extra, int kind) {
  GridImp* grid = GridImp::FromImp(pGrid);
  return grid != nullptr ? grid->AddItem(catalog, name, description, value, extra, kind) : -1;
}

BOOL CPropGridCtl_ResetContent(PWEXO_WND pGrid) {
  GridImp* grid = GridImp::FromImp(pGrid);
  return grid != nullptr && grid->Reset();
}

BOOL CPropGridCtl_SetCurSel(PWEXO_WND pGrid, int row) {
  GridImp* grid = GridImp::FromImp(pGrid);
  return grid != nullptr && grid->Select(row);
}

// Comparing with FALSE turns every non-zero BOOL, 2 or -1 as well as 1, into true.
BOOL CPropGridCtl_SetItemBold(PWEXO_WND pGrid, int row, BOOL bold) {
  GridImp* grid = GridImp::FromImp(pGrid);
  return grid != nullptr && grid->SetBold(row, bold != FALSE);
}

BOOL CPropGridCtl_ExpandAllCatalogs(PWEXO_WND pGrid) {
  GridImp* grid = GridImp::FromImp(pGrid);
  return grid != nullptr && grid->ExpandAll();
}

BOOL CPropGridCtl_ShowPropertyDescription(PWEXO_WND pGrid, BOOL show) {
  GridImp* grid = GridImp::FromImp(pGrid);
  return grid != nullptr && grid->ShowDescription(show != FALSE);
}

BOOL CPropGridCtl_ShowToolTips(PWEXO_WND pGrid, BOOL show) {
  GridImp* grid = GridImp::FromImp(pGrid);
  return grid != nullptr && grid->ShowToolTips(show != FALSE);
}

// TRUE only says that the handle was a grid: SetRefusalProc reports nothing back here. The context
// pointer is handed over together with proc.
BOOL CPropGridCtl_SetRefusalProc(PWEXO_WND pGrid, WEXO_PROPGRID_REFUSALPROC proc, void* context) {
  GridImp* grid = GridImp::FromImp(pGrid);
  if (grid == nullptr) return FALSE;
  grid->SetRefusalProc(proc, context);
  return TRUE;
}
