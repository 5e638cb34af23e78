// The tree view. Items are handed out as small non-zero integers, so the
// program can keep them in 32-bit values.
#pragma once

#include <unordered_map>
#include <vector>

#include <wx/imaglist.h>
#include <wx/treectrl.h>

#include "gui/WindowImp.h"

namespace wexo::gui {

// Behind an HIMAGELIST.
class ImageListImp {
public:
  ImageListImp(int width, int height);
  ~ImageListImp();
  static ImageListImp* FromHandle(const void* handle) { return Registry<ImageListImp>::Find(handle); }
  HIMAGELIST Handle() { return reinterpret_cast<HIMAGELIST>(this); }
  wxImageList* List() { return &_list; }
  int Add(const wxImage& image);
  // Called after each change, so the owner shows the new images.
  wxWindow* owner = nullptr;

private:
  wxImageList _list;
  int _width;
  int _height;
};

class TreeImp final : public WindowImp {
public:
  TreeImp(wxWindow* parent, UINT id, int x, int y, int width, int height, int imageWidth, int imageHeight);
  ~TreeImp() override;
  static TreeImp* FromImp(const void* handle) { return FromHandleAs<TreeImp>(handle, WindowKind::Tree); }
  wxTreeCtrl* Tree() const { return static_cast<wxTreeCtrl*>(Window()); }

  HTREEITEM Insert(const wchar_t* text, int image, int selectedImage, HTREEITEM parent, HTREEITEM insertAfter);
  bool Expand(HTREEITEM item, UINT code);
  bool SetHasChildren(HTREEITEM item, bool hasChildren);
  HTREEITEM FirstRoot() const;
  std::vector<HTREEITEM> Roots() const;
  std::vector<HTREEITEM> Children(HTREEITEM item) const;
  bool SetBold(HTREEITEM item, bool bold);
  bool Select(HTREEITEM item);
  void DeleteAll();
  ImageListImp* Images() { return &_images; }
  // The window width at which every item's label shows whole, drawn bold as a
  // selected one is: indentation, image, text in the tree's font, border and
  // a vertical scroll bar.
  int ItemsWidth() const;

  wxTreeItemId IdOf(HTREEITEM item) const;
  HTREEITEM HandleOf(const wxTreeItemId& id) const;

private:
  void OnSelectionChanged(wxTreeEvent& event);
  void OnItemExpanding(wxTreeEvent& event);
  TVITEMW Record(const wxTreeItemId& id) const;
  // The right end of the widest label below parent, whose children sit at level.
  int LabelsRight(const wxTreeItemId& parent, int level, const wxFont& font) const;

  ImageListImp _images;
  bool _deleting = false;  // no notifications while the items go
  std::vector<wxTreeItemId> _items;  // handle n is _items[n - 1]
  std::unordered_map<void*, std::intptr_t> _handles;  // the way back, by the item's id
};

}  // namespace wexo::gui
