/*
 * Forwards calls on tree views, property grids and image lists to wexo's C functions, turning BOOL
 * results into bool. The instance methods check the inherited handle first and then the required
 * pointers, so a failed check throws before wexo is called. ConstructWeak makes the wexo control
 * and wraps it with ownership 0, which leaves the window's lifetime outside the wrapper. The one
 * piece of state added here is the grid's user value, which starts at 0. Only the two construct
 * calls run under CatchLibrary; the other forwards call wexo directly.
 */
#include "Wexo_Wrapper/WexoComCtrlsAPI.h"

#include "Wexo_Wrapper/Tracking.h"
#include "Wexo_Wrapper/WexoFacadeAPI.h"

using Facade::RequireArgument;
using Facade::RequireMember;

namespace {
// Quoted in the exception texts, so a null handle in Expand reads "TreeView::Expand() Member
// '_pGenericWindowImp' must not be NULL!". It is plain text: renaming the field in Wnd will not
// change it.
constexpr const char* kImp = "_pGenericWindowImp";
}

// ---- TreeView --------------------------------------------------------------------------------

TreeView::TreeView(PWEXO_WND pGenericWindowImp, int32_t ownership) : Wnd(pGenericWindowImp, ownership) {}

// The call belongs in this destructor because the log lines carry this class's names. For an
// owning object DestroyOwnedImp then clears handle and flag, so the base destructor finds no
// window left to destroy.
TreeView::~TreeView() { DestroyOwnedImp("TreeView", "~TreeView", &CWnd_Destruct); }

TreeView* TreeView::ConstructWeak(HWND hWndParent, UINT id, int x, int y, int width, int height, int imageWidth,
                                  int imageHeight) {
  RequireArgument(hWndParent, "TreeView", "ConstructWeak", "hWndParent");
  // The parent check above stands outside the guard, so it throws to the caller, while a wide
  // string thrown by wexo ends as a log line and a null handle.
  PWEXO_WND imp = Facade::CatchLibrary(
      [&]() { return CTreeView_Construct(hWndParent, id, x, y, width, height, imageWidth, imageHeight); });
  // Null comes either from wexo itself or from CatchLibrary after a logged throw; both end without
  // a wrapper being made.
  if (imp == nullptr) return nullptr;
  // Nothing here keeps the wrapper, so freeing it is up to the caller; with ownership 0 that does
  // not destroy the window.
  return VISTREL_NEW(TreeView, imp, 0);
}

bool TreeView::CheckType(PWEXO_WND pTreeViewImp) {
  RequireArgument(pTreeViewImp, "TreeView", "CheckType", "pTreeViewImp");
  return CTreeView_CheckType(pTreeViewImp) != FALSE;
}

HTREEITEM TreeView::InsertItem(const wchar_t* text, int image, int selectedImage, HTREEITEM parent,
                               HTREEITEM insertAfter) {
  RequireMember(_pGenericWindowImp, "TreeView", "InsertItem", kImp);
  // The message says szText, not the parameter's name. When handle and text are both null the
  // caller sees the domain_error, since the handle is checked first. parent, insertAfter and the
  // image indexes go on unchecked.
  RequireArgument(text, "TreeView", "InsertItem", "szText");
  return CTreeView_InsertItem(_pGenericWindowImp, text, image, selectedImage, parent, insertAfter);
}

bool TreeView::Expand(HTREEITEM item, UINT code) {
  RequireMember(_pGenericWindowImp, "TreeView", "Expand", kImp);
  RequireArgument(item, "TreeView", "Expand", "hItem");
  return CTreeView_Expand(_pGenericWindowImp, item, code) != FALSE;
}

HTREEITEM TreeView::GetFirstItem() const {
  RequireMember(_pGenericWindowImp, "TreeView", "GetFirstItem", kImp);
  return CTreeView_GetFirstItem(_pGenericWindowImp);
}

bool TreeView::SetBold(const TVITEMW& item, bool bold) {
  RequireMember(_pGenericWindowImp, "TreeView", "SetBold", kImp);
  // A reference needs no null check, but the record's hItem is not tested either and reaches wexo
  // as it stands.
  return CTreeView_SetBold(_pGenericWindowImp, &item, bold ? TRUE : FALSE) != FALSE;
}

bool TreeView::SetSelection(HTREEITEM item) {
  RequireMember(_pGenericWindowImp, "TreeView", "SetSelection", kImp);
  // Null is refused, so the selection cannot be cleared through this method.
  RequireArgument(item, "TreeView", "SetSelection", "hItem");
  return CTreeView_SetSelection(_pGenericWindowImp, item) != FALSE;
}

HIMAGELIST TreeView::GetImageList(int which) const {
  RequireMember(_pGenericWindowImp, "TreeView", "GetImageList", kImp);
  return CTreeView_GetImageList(_pGenericWindowImp, which);
}

bool TreeView::FitLayoutCellToItems() {
  RequireMember(_pGenericWindowImp, "TreeView", "FitLayoutCellToItems", kImp);
  return CTreeView_FitLayoutCellToItems(_pGenericWindowImp) != FALSE;
}

bool TreeView::SetItemHasChildren(HTREEITEM item, bool hasChildren) {
  RequireMember(_pGenericWindowImp, "TreeView", "SetItemHasChildren", kImp);
  RequireArgument(item, "TreeView", "SetItemHasChildren", "hItem");
  return CTreeView_SetItemHasChildren(_pGenericWindowImp, item, hasChildren ? TRUE : FALSE) != FALSE;
}

bool TreeView::DeleteAllItems() {
  RequireMember(_pGenericWindowImp, "TreeView", "DeleteAllItems", kImp);
  return CTreeView_DeleteAllItems(_pGenericWindowImp) != FALSE;
}

// ---- PropGridCtl --------------------------------------------------------------------------------

PropGridCtl::PropGridCtl(PWEXO_WND pGenericWindowImp, int32_t ownership)
    : Wnd(pGenericWindowImp, ownership), _userData(0) {}

PropGridCtl::~PropGridCtl() { DestroyOwnedImp("PropGridCtl", "~PropGridCtl", &CWnd_Destruct); }

PropGridCtl* PropGridCtl::ConstructWeak(HWND hWndParent, UINT id, int x, int y, int width, int height) {
  RequireArgument(hWndParent, "PropGridCtl", "ConstructWeak", "hWndParent");
  // Without the guard a wide string thrown by wexo would travel on to the caller; other exception
  // types still do.
  PWEXO_WND imp =
      Facade::CatchLibrary([&]() { return CPropGridCtl_Construct(hWndParent, id, x, y, width, height); });
  if (imp == nullptr) return nullptr;
  return VISTREL_NEW(PropGridCtl, imp, 0);
}

bool PropGridCtl::CheckType(PWEXO_WND pPropGridCtlImp) {
  RequireArgument(pPropGridCtlImp, "PropGridCtl", "CheckType", "pPropGridCtlImp");
  return CPropGridCtl_CheckType(pPropGridCtlImp) != FALSE;
}

int PropGridCtl::AddItem(const wchar_t* catalog, const wchar_t* name, int flags, const wchar_t* description,
                         LPARAM value, const float* extra, int kind) {
  // Only the handle, catalog and name are required. description and extra are passed on even when
  // null, and nothing here tests whether value and extra suit the kind.
  RequireMember(_pGenericWindowImp, "PropGridCtl", "AddItem", kImp);
  RequireArgument(catalog, "PropGridCtl", "AddItem", "szCatalog");
  RequireArgument(name, "PropGridCtl", "AddItem", "szName");
  return CPropGridCtl_AddItem(_pGenericWindowImp, catalog, name, flags, description, value, extra, kind);
}

bool PropGridCtl::ResetContent() {
  RequireMember(_pGenericWindowImp, "PropGridCtl", "ResetContent", kImp);
  return CPropGridCtl_ResetContent(_pGenericWindowImp) != FALSE;
}

bool PropGridCtl::SetCurSel(int row) {
  RequireMember(_pGenericWindowImp, "PropGridCtl", "SetCurSel", kImp);
  // row has no range check here. AddItem's -1 for a failure would be forwarded too, so test its
  // result before using it as a row.
  return CPropGridCtl_SetCurSel(_pGenericWindowImp, row) != FALSE;
}

bool PropGridCtl::SetItemBold(int row, bool bold) {
  RequireMember(_pGenericWindowImp, "PropGridCtl", "SetItemBold", kImp);
  return CPropGridCtl_SetItemBold(_pGenericWindowImp, row, bold ? TRUE : FALSE) != FALSE;
}

bool PropGridCtl::ExpandAllCatalogs() {
  RequireMember(_pGenericWindowImp, "PropGridCtl", "ExpandAllCatalogs", kImp);
  return CPropGridCtl_ExpandAllCatalogs(_pGenericWindowImp) != FALSE;
}

bool PropGridCtl::ShowPropertyDescription(bool show) {
  RequireMember(_pGenericWindowImp, "PropGridCtl", "ShowPropertyDescription", kImp);
  return CPropGridCtl_ShowPropertyDescription(_pGenericWindowImp, show ? TRUE : FALSE) != FALSE;
}

bool PropGridCtl::ShowToolTips(bool show) {
  RequireMember(_pGenericWindowImp, "PropGridCtl", "ShowToolTips", kImp);
  return CPropGridCtl_ShowToolTips(_pGenericWindowImp, show ? TRUE : FALSE) != FALSE;
}

bool PropGridCtl::SetRefusalProc(WEXO_PROPGRID_REFUSALPROC proc, void* context) {
  RequireMember(_pGenericWindowImp, "PropGridCtl", "SetRefusalProc", kImp);
  // proc is not required, because null means that nobody listens. context is passed on untouched
  // and never freed here, so it must stay valid for as long as proc may be called with it.
  return CPropGridCtl_SetRefusalProc(_pGenericWindowImp, proc, context) != FALSE;
}

const wchar_t* PropGridCtl::GetColorFormatTemplate() { return CPropGridCtl_COLOR_FORMAT_TEMPLATE(); }

const wchar_t* PropGridCtl::GetVectorFormatTemplate() { return CPropGridCtl_VECTOR_FORMAT_TEMPLATE(); }

// ---- ImageList ------------------------------------------------------------------------------------

int ImageList::AddIcon(HIMAGELIST hImagelist, HICON hIcon) {
  // There is no wrapper object for an image list, so the raw handle, for instance one from
  // TreeView::GetImageList, counts as an argument: null gives invalid_argument, not domain_error.
  RequireArgument(hImagelist, "ImageList", "AddIcon", "hImagelist");
  RequireArgument(hIcon, "ImageList", "AddIcon", "hIcon");
  return CImageList_AddIcon(hImagelist, hIcon);
}
