/*
 * Puts a wxTreeCtrl behind the flat CTreeView_ calls. Those calls look up the TreeImp and pass the
 * work on to it, while wx's selection and expansion events travel the other way, as notifications
 * to the nearest parent with a window procedure. Each inserted item is known outside by its
 * position in _items plus one, and _handles leads back from wx's item id to that number. The two
 * tables must change together. DeleteAll() empties both and numbering starts again at 1, so
 * handles from before must not be used afterwards.
 */
#include "gui/Tree.h"

#include <algorithm>

#include <cstdint>

#include <wx/settings.h>

#include "gui/Frame.h"
#include "gui/Icons.h"
#include "gui/Layout.h"

namespace wexo::gui {

// ---- image list -----------------------------------------------------------------------------

ImageListImp::ImageListImp(int width, int height)
    : _list(width > 0 ? width : 16, height > 0 ? height : 16, true), _width(width > 0 ? width : 16),
      _height(height > 0 ? height : 16) {
  // Makes the list findable by its handle until the destructor takes it out again. Sizes of zero
  // or less have become 16 by now, so Add() has a real size to scale to.
  Registry<ImageListImp>::Add(this);
}

ImageListImp::~ImageListImp() { Registry<ImageListImp>::Remove(this); }

// Returns the new image's index, which is what Insert() takes for an item, or -1 for an unusable
// image.
int ImageListImp::Add(const wxImage& image) {
  if (!image.IsOk()) return -1;
  wxImage fitted = image;
  // All images in a wxImageList share one size, so a 32 x 32 icon is scaled down for a 16 x 16
  // list. Scale() makes a new image and leaves the caller's as it was.
  if (fitted.GetWidth() != _width || fitted.GetHeight() != _height) fitted = fitted.Scale(_width, _height);
  const int index = _list.Add(wxBitmap(fitted));
  // Items may already name this index, so the tree is redrawn to show the image.
  if (owner != nullptr) owner->Refresh();
  return index;
}

// ---- tree ----------------------------------------------------------------------------------

TreeImp::TreeImp(wxWindow* parent, UINT id, int x, int y, int width, int height, int imageWidth, int imageHeight)
    : WindowImp(WindowKind::Tree, id), _images(imageWidth, imageHeight) {
  auto* tree = new Tracked<wxTreeCtrl>(parent, static_cast<wxWindowID>(id), wxPoint(x, y), wxSize(width, height),
                                       wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE);
  // Until this link is made Tree() has no window to return, and the event handlers below find
  // their object through it.
  Attach(tree);
  // A hidden root lets the tree show several top-level items.
  tree->AddRoot(wxString());
  // SetImageList() leaves ownership here, unlike AssignImageList(): the list is a member and must
  // not be deleted by the tree.
  tree->SetImageList(_images.List());
  _images.owner = tree;
  // The handlers capture the window, not this, and look the object up for each event. Once the
  // object has gone the lookup gives null and a late event is dropped.
  tree->Bind(wxEVT_TREE_SEL_CHANGED, [tree](wxTreeEvent& e) {
    if (auto* self = static_cast<TreeImp*>(WindowImp::FromWx(tree))) self->OnSelectionChanged(e);
  });
  tree->Bind(wxEVT_TREE_ITEM_EXPANDING, [tree](wxTreeEvent& e) {
    if (auto* self = static_cast<TreeImp*>(WindowImp::FromWx(tree))) self->OnItemExpanding(e);
  });
}

TreeImp::~TreeImp() {
  // The window can outlive this object, so it has to let go of the image list before the member is
  // destroyed. If the window went first, Tree() is already null.
  if (Tree() != nullptr) Tree()->SetImageList(nullptr);
}

wxTreeItemId TreeImp::IdOf(HTREEITEM item) const {
  const auto n = reinterpret_cast<std::intptr_t>(item);
  // Valid handles run from 1 to the number of items: with three items, 3 means _items[2], while 0
  // and 4 give an invalid id. TVI_ROOT has no entry, so callers test for it beforehand.
  if (n <= 0 || static_cast<size_t>(n) > _items.size()) return wxTreeItemId();
  return _items[static_cast<size_t>(n - 1)];
}

// Gives null for an invalid id and also for the hidden root, which is never entered in _handles.
HTREEITEM TreeImp::HandleOf(const wxTreeItemId& id) const {
  if (!id.IsOk()) return nullptr;
  const auto found = _handles.find(id.GetID());
  return found != _handles.end() ? reinterpret_cast<HTREEITEM>(found->second) : nullptr;
}

// Adds an item and returns its handle, or null if the parent or the item to follow is unknown. A
// null parent means top level, and a null insertAfter means at the end.
HTREEITEM TreeImp::Insert(const wchar_t* text, int image, int selectedImage, HTREEITEM parent,
                          HTREEITEM insertAfter) {
  wxTreeCtrl* tree = Tree();
  if (tree == nullptr) return nullptr;
  wxTreeItemId parentId = parent == TVI_ROOT || parent == nullptr ? tree->GetRootItem() : IdOf(parent);
  if (!parentId.IsOk()) return nullptr;
  wxTreeItemId id;
  if (insertAfter == TVI_LAST || insertAfter == nullptr) {
    id = tree->AppendItem(parentId, ToWx(text), image, selectedImage);
  } else if (insertAfter == TVI_FIRST) {
    id = tree->PrependItem(parentId, ToWx(text), image, selectedImage);
  } else {
    wxTreeItemId previous = IdOf(insertAfter);
    // The item to follow must be a child of the same parent; otherwise nothing is inserted, rather
    // than at some other place.
    if (!previous.IsOk() || tree->GetItemParent(previous) != parentId) return nullptr;
    id = tree->InsertItem(parentId, previous, ToWx(text), image, selectedImage);
  }
  if (!id.IsOk()) return nullptr;
  // Stored first, so that the new size is the handle: the first item sits in _items[0] and gets 1.
  _items.push_back(id);
  _handles[id.GetID()] = static_cast<std::intptr_t>(_items.size());
  return reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(_items.size()));
}

// The collapse bit alone decides; a code without it expands. True means that the item exists, not
// that its state changed.
bool TreeImp::Expand(HTREEITEM item, UINT code) {
  wxTreeItemId id = IdOf(item);
  if (Tree() == nullptr || !id.IsOk()) return false;
  if ((code & TVE_COLLAPSE) != 0) {
    Tree()->Collapse(id);
  } else {
    Tree()->Expand(id);
  }
  return true;
}

// Lets an item show its expand button while it has no children yet. The parent can then insert
// them when OnItemExpanding() tells it that the item is about to open.
bool TreeImp::SetHasChildren(HTREEITEM item, bool hasChildren) {
  wxTreeItemId id = IdOf(item);
  if (Tree() == nullptr || !id.IsOk()) return false;
  Tree()->SetItemHasChildren(id, hasChildren);
  return true;
}

// Lists direct children only, in display order. Null or TVI_ROOT asks for the top-level items, an
// unknown handle gives an empty list.
std::vector<HTREEITEM> TreeImp::Children(HTREEITEM item) const {
  std::vector<HTREEITEM> result;
  wxTreeCtrl* tree = Tree();
  if (tree == nullptr) return result;
  wxTreeItemId parent = item == TVI_ROOT || item == nullptr ? tree->GetRootItem() : IdOf(item);
  if (!parent.IsOk()) return result;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId c = tree->GetFirstChild(parent, cookie); c.IsOk(); c = tree->GetNextChild(parent, cookie)) {
    result.push_back(HandleOf(c));
  }
  return result;
}

std::vector<HTREEITEM> TreeImp::Roots() const { return Children(TVI_ROOT); }

HTREEITEM TreeImp::FirstRoot() const {
  std::vector<HTREEITEM> roots = Roots();
  return roots.empty() ? nullptr : roots.front();
}

bool TreeImp::SetBold(HTREEITEM item, bool bold) {
  wxTreeItemId id = IdOf(item);
  if (Tree() == nullptr || !id.IsOk()) return false;
  Tree()->SetItemBold(id, bold);
  return true;
}

bool TreeImp::Select(HTREEITEM item) {
  wxTreeItemId id = IdOf(item);
  if (Tree() == nullptr || !id.IsOk()) return false;
  Tree()->SelectItem(id);  // the change arrives as a selection event, as for a click
  return true;
}

TVITEMW TreeImp::Record(const wxTreeItemId& id) const {
  TVITEMW record{};
  record.mask = TVIF_HANDLE | TVIF_STATE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  record.hItem = HandleOf(id);
  // With no previously selected item the id is invalid: hItem is null, the other values stay zero
  // and wx isn't asked about it.
  if (record.hItem != nullptr && Tree() != nullptr) {
    record.state = Tree()->IsBold(id) ? TVIS_BOLD : 0;
    record.stateMask = TVIS_BOLD;
    record.iImage = Tree()->GetItemImage(id, wxTreeItemIcon_Normal);
    record.iSelectedImage = Tree()->GetItemImage(id, wxTreeItemIcon_Selected);
  }
  return record;
}

void TreeImp::DeleteAll() {
  wxTreeCtrl* tree = Tree();
  if (tree == nullptr) return;
  // wx may report selection changes while items go. The flag keeps them from the parent, which
  // would otherwise get handles that are about to lose their meaning.
  _deleting = true;
  // Only the children go; the hidden root stays, as later top-level inserts need it as their
  // parent.
  tree->DeleteChildren(tree->GetRootItem());
  _deleting = false;
  _items.clear();
  _handles.clear();
}

void TreeImp::OnSelectionChanged(wxTreeEvent& event) {
  if (_deleting) return;
  NMTREEVIEWW notification{};
  notification.hdr.hwndFrom = Hwnd();
  notification.hdr.idFrom = Id();
  notification.hdr.code = TVN_SELCHANGEDW;
  notification.itemOld = Record(event.GetOldItem());
  notification.itemNew = Record(event.GetItem());
  // The structure lives on this stack frame. That works because the parent's procedure runs before
  // NotifyParent() returns, but the receiver must not keep the pointer.
  NotifyParent(&notification.hdr);
}

// Runs before the item opens, so children inserted by the parent now appear with it. The parent's
// answer isn't used and can't stop the expansion.
void TreeImp::OnItemExpanding(wxTreeEvent& event) {
  NMTREEVIEWW notification{};
  notification.hdr.hwndFrom = Hwnd();
  notification.hdr.idFrom = Id();
  notification.hdr.code = TVN_ITEMEXPANDINGW;
  notification.action = TVE_EXPAND;
  notification.itemNew = Record(event.GetItem());
  NotifyParent(&notification.hdr);
}

int TreeImp::LabelsRight(const wxTreeItemId& parent, int level, const wxFont& font) const {
  wxTreeCtrl* tree = Tree();
  // The generic tree puts a label at level x indent + spacing, after the image
  // and a 4-pixel margin; the hidden root is level 0.
  const wxImageList* images = tree->GetImageList();
  const int imageWidth = images != nullptr && images->GetImageCount() > 0 ? images->GetSize().GetWidth() + 4 : 0;
  // With an indent of 15, a spacing of 18 and 16-pixel images, a label at level 2 starts at 2 x 15
  // + 18 + 20 = 68. A 50-pixel text then ends at 118.
  const int left = level * static_cast<int>(tree->GetIndent()) + static_cast<int>(tree->GetSpacing()) + imageWidth;
  int right = 0;
  wxTreeItemIdValue cookie;
  for (wxTreeItemId child = tree->GetFirstChild(parent, cookie); child.IsOk();
       child = tree->GetNextChild(parent, cookie)) {
    int textWidth = 0;
    int textHeight = 0;
    tree->GetTextExtent(tree->GetItemText(child), &textWidth, &textHeight, nullptr, nullptr, &font);
    // Goes down into collapsed branches as well, so opening one later needs no more width.
    right = std::max({right, left + textWidth, LabelsRight(child, level + 1, font)});
  }
  return right;
}

int TreeImp::ItemsWidth() const {
  wxTreeCtrl* tree = Tree();
  if (tree == nullptr || !tree->GetRootItem().IsOk()) return 0;
  // Top-level items are level 1, below the hidden root. Measuring in bold covers the widest way a
  // label is drawn.
  const int labels = LabelsRight(tree->GetRootItem(), 1, tree->GetFont().Bold());
  // A few pixels after the text, as the tree's own best size has.
  return labels + 4 + tree->GetWindowBorderSize().GetWidth() + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, tree);
}

}  // namespace wexo::gui

using namespace wexo::gui;

// Throws a wide string if the parent is unknown. The new object isn't kept here; OnWindowGone()
// deletes it when its window goes.
PWEXO_WND CTreeView_Construct(HWND hWndParent, UINT id, int x, int y, int width, int height, int imageWidth,
                              int imageHeight) {
  WindowImp* parent = WindowImp::FromHandle(hWndParent);
  if (parent == nullptr || parent->Window() == nullptr) throw L"CTreeView_Construct() No parent window!";
  return (new TreeImp(parent->Window(), id, x, y, width, height, imageWidth, imageHeight))->Handle();
}

BOOL CTreeView_CheckType(PWEXO_WND pWnd) { return TreeImp::FromImp(pWnd) != nullptr; }

int CTreeView_GetItemsWidth(PWEXO_WND pTree) {
  TreeImp* tree = TreeImp::FromImp(pTree);
  return tree != nullptr ? tree->ItemsWidth() : 0;
}

// Works only for a tree placed directly in a frame that has a layout; otherwise it returns FALSE
// and changes nothing.
BOOL CTreeView_FitLayoutCellToItems(PWEXO_WND pTree) {
  TreeImp* tree = TreeImp::FromImp(pTree);
  if (tree == nullptr || tree->Window() == nullptr) return FALSE;
  auto* frame = dynamic_cast<FrameImp*>(WindowImp::FromWx(tree->Window()->GetParent()));
  if (frame == nullptr || frame->Layouter() == nullptr) return FALSE;
  // The cells get their widths for the window's present size first.
  frame->Relayout();
  return frame->Layouter()->WidenCell(tree, tree->ItemsWidth());
}

BOOL CTreeView_DeleteAllItems(PWEXO_WND pTree) {
  TreeImp* tree = TreeImp::FromImp(pTree);
  if (tree == nullptr) return FALSE;
  tree->DeleteAll();
  return TRUE;
}

HTREEITEM CTreeView_InsertItem(PWEXO_WND pTree, LPCWSTR text, int image, int selectedImage, HTREEITEM parent,
                               HTREEITEM insertAfter) {
  TreeImp* tree = TreeImp::FromImp(pTree);
  return tree != nullptr ? tree->Insert(text, image, selectedImage, parent, insertAfter) : nullptr;
}

BOOL CTreeView_Expand(PWEXO_WND pTree, HTREEITEM item, UINT code) {
  TreeImp* tree = TreeImp::FromImp(pTree);
  return tree != nullptr && tree->Expand(item, code);
}

BOOL CTreeView_SetItemHasChildren(PWEXO_WND pTree, HTREEITEM item, BOOL hasChildren) {
  TreeImp* tree = TreeImp::FromImp(pTree);
  return tree != nullptr && tree->SetHasChildren(item, hasChildren != FALSE);
}

HTREEITEM CTreeView_GetFirstItem(PWEXO_WND pTree) {
  TreeImp* tree = TreeImp::FromImp(pTree);
  return tree != nullptr ? tree->FirstRoot() : nullptr;
}

BOOL CTreeView_SetBold(PWEXO_WND pTree, const TVITEMW* item, BOOL bold) {
  TreeImp* tree = TreeImp::FromImp(pTree);
  return tree != nullptr && item != nullptr && tree->SetBold(item->hItem, bold != FALSE);
}

BOOL CTreeView_SetSelection(PWEXO_WND pTree, HTREEITEM item) {
  TreeImp* tree = TreeImp::FromImp(pTree);
  return tree != nullptr && tree->Select(item);
}

// Only list 0 exists. The handle points into the tree object, so it isn't the caller's to free and
// is valid only as long as the tree.
HIMAGELIST CTreeView_GetImageList(PWEXO_WND pTree, int which) {
  TreeImp* tree = TreeImp::FromImp(pTree);
  return tree != nullptr && which == 0 ? tree->Images()->Handle() : nullptr;
}

int CImageList_AddIcon(HIMAGELIST hImageList, HICON hIcon) {
  ImageListImp* list = ImageListImp::FromHandle(hImageList);
  IconObject* icon = IconObject::FromHandle(hIcon);
  if (list == nullptr || icon == nullptr) return -1;
  return list->Add(icon->Image());
}
