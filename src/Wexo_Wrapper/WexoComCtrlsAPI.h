// Facade over wexo's common controls: tree view, property grid and image list.
#pragma once

#include <cstdint>

#include "Wexo_Wrapper/WexoBaseCtrlsAPI.h"

class TreeView : public Wnd {
public:
  TreeView(PWEXO_WND pGenericWindowImp, int32_t ownership);
  ~TreeView() override;

  // A weak tree, child of hWndParent, with images of imageWidth x imageHeight;
  // null (logged) when wexo cannot make it.
  static TreeView* ConstructWeak(HWND hWndParent, UINT id, int x, int y, int width, int height, int imageWidth,
                                 int imageHeight);
  static bool CheckType(PWEXO_WND pTreeViewImp);

  // parent: TVI_ROOT or an item; insertAfter: TVI_LAST, TVI_FIRST or an item.
  HTREEITEM InsertItem(const wchar_t* text, int image, int selectedImage, HTREEITEM parent,
                       HTREEITEM insertAfter);
  bool Expand(HTREEITEM item, UINT code = TVE_EXPAND);
  // The expand button shows before the item has children; the parent fills them on TVN_ITEMEXPANDINGW.
  bool SetItemHasChildren(HTREEITEM item, bool hasChildren);
  HTREEITEM GetFirstItem() const;
  // By the record's hItem.
  bool SetBold(const TVITEMW& item, bool bold);
  // Selects the item; the parent's procedure gets TVN_SELCHANGEDW as on a click.
  bool SetSelection(HTREEITEM item);
  // which: 0 = normal images.
  HIMAGELIST GetImageList(int which) const;
  // Widens the tree's layout cell so that every item's label shows whole (never narrows it).
  bool FitLayoutCellToItems();
  // Every item goes; handles handed out so far become invalid. No notification.
  bool DeleteAllItems();
};

class PropGridCtl : public Wnd {
public:
  PropGridCtl(PWEXO_WND pGenericWindowImp, int32_t ownership);
  ~PropGridCtl() override;

  // A weak grid, child of hWndParent; null (logged) when wexo cannot make it.
  static PropGridCtl* ConstructWeak(HWND hWndParent, UINT id, int x, int y, int width, int height);
  static bool CheckType(PWEXO_WND pPropGridCtlImp);

  // kind: a PropGridItemKind (wexo/gui.h tells what value and extra carry).
  // Answers the new row's index, -1 on failure.
  int AddItem(const wchar_t* catalog, const wchar_t* name, int flags, const wchar_t* description, LPARAM value,
              const float* extra, int kind);
  bool ResetContent();
  bool SetCurSel(int row);
  bool SetItemBold(int row, bool bold);
  bool ExpandAllCatalogs();
  bool ShowPropertyDescription(bool show);
  bool ShowToolTips(bool show);
  // proc hears, with context, why each refused value was refused (null: nobody).
  bool SetRefusalProc(WEXO_PROPGRID_REFUSALPROC proc, void* context);
  static const wchar_t* GetColorFormatTemplate();
  static const wchar_t* GetVectorFormatTemplate();

  // The owner's own value; never reaches wexo.
  void SetUserData(int32_t value) { _userData = value; }
  int32_t GetUserData() const { return _userData; }

private:
  int32_t _userData;
};

class ImageList {
public:
  // Answers the new image's index, -1 on failure; the list keeps its own copy.
  static int AddIcon(HIMAGELIST hImagelist, HICON hIcon);
};
