/*
 * Wraps wexo's layout handles in objects that remember whether they own what they hold. A
 * RowLayouter makes or adopts a layout, AddRowVariableHeight hands out LayouterRow objects that
 * borrow its rows, and the AddCell methods pass a window from its facade to the layout. The
 * ownership flag decides who destroys a handle, so it is cleared when another object takes the
 * handle over. Handles and pointers are checked before they reach the library.
 */
#include "Wexo_Wrapper/WexoLayoutAPI.h"

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoFacadeAPI.h"

using Facade::RequireArgument;
using Facade::RequireMember;

// ---- Layouter ------------------------------------------------------------------------------

Layouter::Layouter(PWEXO_LAYOUTER pImp, int32_t ownership) : _ownership(ownership), _pLayouterImp(pImp) {}

// By the time this runs, ~RowLayouter has already destroyed an owned layout, so only the fields
// are reset here.
Layouter::~Layouter() {
  // The base holds no layout of its own kind; RowLayouter destroys its own.
  _pLayouterImp = nullptr;
  _ownership = 0;
}

PWEXO_LAYOUTER Layouter::GetWeakImp() const { return nullptr; }

// The handle stays in the object, so a RowLayouter can still add rows after the release, but its
// destructor then leaves the layout alone.
PWEXO_LAYOUTER Layouter::ReleaseImp() {
  _ownership = 0;
  return _pLayouterImp;
}

// ---- RowLayouter --------------------------------------------------------------------------------

RowLayouter::RowLayouter() : Layouter(nullptr, 1) {
  // Ownership is set to 1 before the handle exists. If construction yields null, the object stays
  // empty and its destructor logs the null member instead of calling the library.
  _pLayouterImp = Facade::CatchLibrary([]() { return CRowLayouter_Construct(); });
}

RowLayouter::RowLayouter(PWEXO_LAYOUTER pRowLayouterImp, int32_t ownership) : Layouter(pRowLayouterImp, ownership) {}

RowLayouter::~RowLayouter() {
  if (_ownership != 0) {
    if (_pLayouterImp == nullptr) {
      Facade::LogDestructMemberNull("RowLayouter", "~RowLayouter", "_pRowLayouterImp");
    } else if (!CRowLayouter_Destruct(_pLayouterImp)) {
      Facade::LogDestructionFailed("RowLayouter", "~RowLayouter");
    }
  }
  _pLayouterImp = nullptr;
  _ownership = 0;
}

bool RowLayouter::CheckType(PWEXO_LAYOUTER pRowLayouterImp) {
  RequireArgument(pRowLayouterImp, "RowLayouter", "CheckType", "pRowLayouterImp");
  return CRowLayouter_CheckType(pRowLayouterImp) != FALSE;
}

PWEXO_LAYOUTER RowLayouter::GetWeakImp() const { return _pLayouterImp; }

// The returned object holds a borrowed handle, so it must not be used once the layout is
// destroyed. Null means the library made no row.
LayouterRow* RowLayouter::AddRowVariableHeight(float weight, int minimum) {
  RequireMember(_pLayouterImp, "RowLayouter", "AddRowVariableHeight", "_pRowLayouterImp");
  PWEXO_LAYOUTER_ROW row = CRowLayouter_AddRowVariableHeight(_pLayouterImp, weight, minimum);
  if (row == nullptr) return nullptr;
  return VISTREL_NEW(LayouterRow, row);
}

// ---- LayouterRow ------------------------------------------------------------------------------------

LayouterRow::LayouterRow(PWEXO_LAYOUTER_ROW pLayouterRowImp) : _pLayouterRowImp(pLayouterRowImp) {}

// The window changes hands only after the library has accepted it. On false the facade still owns
// the window, and the caller remains responsible for it.
bool LayouterRow::AddCellFixedDimension(const wchar_t* name, Wnd* pWnd, int size) {
  RequireMember(_pLayouterRowImp, "LayouterRow", "AddCellFixedDimension", "_pLayouterRowImp");
  RequireArgument(name, "LayouterRow", "AddCellFixedDimension", "szName");
  RequireArgument(pWnd, "LayouterRow", "AddCellFixedDimension", "pWnd");
  RequireArgument(pWnd->GetWeakImp(), "LayouterRow", "AddCellFixedDimension", "pWnd->GetWeakImp()");
  if (!CLayouterRow_AddCellFixedDimension(_pLayouterRowImp, name, pWnd->GetWeakImp(), size)) return false;
  pWnd->ReleaseImp();  // the cell keeps the window
  return true;
}

bool LayouterRow::AddCellVariableDimension(const wchar_t* name, Wnd* pWnd, float weight, int minimum) {
  RequireMember(_pLayouterRowImp, "LayouterRow", "AddCellVariableDimension", "_pLayouterRowImp");
  RequireArgument(name, "LayouterRow", "AddCellVariableDimension", "szName");
  RequireArgument(pWnd, "LayouterRow", "AddCellVariableDimension", "pWnd");
  RequireArgument(pWnd->GetWeakImp(), "LayouterRow", "AddCellVariableDimension", "pWnd->GetWeakImp()");
  if (!CLayouterRow_AddCellVariableDimension(_pLayouterRowImp, name, pWnd->GetWeakImp(), weight, minimum)) {
    return false;
  }
  // Without this release both the cell and the facade would count as the window's owner, and it
  // could be destroyed twice.
  pWnd->ReleaseImp();
  return true;
}

// ---- RowLayoutSplitter -----------------------------------------------------------------------------------

RowLayoutSplitter::RowLayoutSplitter(PWEXO_WND pGenericWindowImp, int32_t ownership)
    : Wnd(pGenericWindowImp, ownership) {}

RowLayoutSplitter::~RowLayoutSplitter() { DestroyOwnedImp("RowLayoutSplitter", "~RowLayoutSplitter", &CWnd_Destruct); }

RowLayoutSplitter* RowLayoutSplitter::ConstructWeak(HWND hWndParent, UINT id, int x, int y, int width, int height) {
  RequireArgument(hWndParent, "RowLayoutSplitter", "ConstructWeak", "hWndParent");
  PWEXO_WND imp = Facade::CatchLibrary(
      [&]() { return CRowLayoutSplitter_Construct(hWndParent, id, x, y, width, height); });
  if (imp == nullptr) return nullptr;
  // Ownership 0 makes the facade weak: deleting it leaves the splitter window to its parent.
  return VISTREL_NEW(RowLayoutSplitter, imp, 0);
}

bool RowLayoutSplitter::CheckType(PWEXO_WND pRowLayoutSplitterImp) {
  RequireArgument(pRowLayoutSplitterImp, "RowLayoutSplitter", "CheckType", "pRowLayoutSplitterImp");
  return CRowLayoutSplitter_CheckType(pRowLayoutSplitterImp) != FALSE;
}
