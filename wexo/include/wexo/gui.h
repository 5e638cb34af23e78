/*
 * wexo windows: main frame and message loop, canvas, layouts, tree view,
 * property grid, menus, tool bar, status bar, image lists and icons.
 *
 * Every class has a construct function that answers an implementation handle
 * (PWEXO_*), operations that take it, a CheckType test and a destruct
 * function that answers TRUE on success. Construct functions may throw a wide
 * C string (const wchar_t*) when the library cannot make the object.
 *
 * A window's HWND is the handle SendMessageW and friends accept; CWnd_GetHWnd
 * answers it for an implementation handle. Windows made as children of a
 * frame are destroyed with the frame.
 */
#ifndef WEXO_GUI_H
#define WEXO_GUI_H

#include <stdbool.h>

#include "wexo/windows_subset.h"

typedef struct WEXO_WND_IMP* PWEXO_WND;             /* frame, canvas, tree, splitter, grid */
typedef struct WEXO_LAYOUTER_IMP* PWEXO_LAYOUTER;   /* a row layouter */
typedef struct WEXO_LAYOUTER_ROW_IMP* PWEXO_LAYOUTER_ROW;
typedef struct WEXO_MENUBAR_IMP* PWEXO_MENUBAR;
typedef struct WEXO_MENU_IMP* PWEXO_MENU;
typedef struct WEXO_TOOLBAR_IMP* PWEXO_TOOLBAR;
typedef struct WEXO_STATUSBAR_IMP* PWEXO_STATUSBAR;
typedef struct WEXO_WINAPP_IMP* PWEXO_WINAPP;
typedef struct WEXO_ICON_IMP* PWEXO_ICON;

/* Sees every message of its window before the library does. The answer is
 * kept for the caller's own bookkeeping; the library goes on either way. */
typedef bool (*WEXO_WNDPROC_PREPENDET)(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
/* A left click on a status-bar part (0 = the first); called inside the toolkit's
 * event handling, so it must not throw. */
typedef void (*WEXO_STATUSBAR_CLICKPROC)(void* context, int part);
/* Called whenever the message queue has run empty; the argument is reserved (0). */
typedef void (*WEXO_IDLEPROC)(int32_t reserved);

/* Packs a width and height for CIcon_FindImageIndex. */
#define WEXO_PACK_SIZE(w, h) ((DWORD)(((DWORD)(WORD)(w)) | (((DWORD)(WORD)(h)) << 16)))

/* ---- property grid records ----------------------------------------------------- */
/* Item kinds of CPropGridCtl_AddItem. */
enum PropGridItemKind {
  PGIK_TEXT = 0,          /* value: const wchar_t* (may be null) */
  PGIK_NAME = 3,          /* value: const wchar_t*, read-only */
  PGIK_READONLY_TEXT = 4, /* value: const wchar_t*, read-only */
  PGIK_COLOR = 5,         /* value: COLORREF 0x00BBGGRR */
  PGIK_FLOAT = 9,         /* value: float bit pattern in the low 32 bits; extra: float[2] min, max */
  PGIK_VECTOR = 10,       /* value: const wchar_t* "x, y, z"; extra: float[6] minX, maxX, minY, maxY, minZ, maxZ */
  PGIK_BOOL = 11,         /* value: 0 or 1 */
  PGIK_ROTATION = 12      /* value: const wchar_t* "x, y, z, angle"; the axis must not be 0, 0, 0 */
};

/* The record LB_GETITEMDATA answers for a row; every word is pointer-sized.
 * The library keeps its own copies of all texts and limits.
 * value after an accepted edit: text rows point to the row's current text
 * (owned by the library); colour, float and truth rows carry the new value;
 * vector rows point to a GlobalAlloc block of three floats (rotation rows: four) registered with
 * RegisterGlobalAlloc, which the receiver of the notification takes over
 * (UnregisterGlobalFree, GlobalFree, then set value to 0). A block the
 * receiver leaves in place is freed by the library when the handler returns. */
typedef struct WEXO_PROPGRID_ITEM {
  const wchar_t* catalog;
  const wchar_t* name;        /* the name as shown */
  INT_PTR reserved;
  const wchar_t* description;
  LPARAM value;
  const float* extra;
  INT_PTR kind;
} WEXO_PROPGRID_ITEM;

#define WEXO_PGN_ITEMCHANGED 1066U /* WM_NOTIFY code after an accepted edit */

/* WM_NOTIFY record of WEXO_PGN_ITEMCHANGED. */
typedef struct WEXO_NMPROPGRID {
  NMHDR hdr;
  int32_t row;
} WEXO_NMPROPGRID;

/* What the grid tells its owner about a refused value (CPropGridCtl_SetRefusalProc).
 * reason: a sentence for the user, such as "Enter a number from 0 to 1"; valid
 * only during the call. The row keeps its value; the cell is marked and the
 * editor stays open. */
typedef struct WEXO_PROPGRID_REFUSAL {
  HWND hwndFrom; /* the grid */
  UINT_PTR idFrom;
  int32_t row;
  LPCWSTR reason;
} WEXO_PROPGRID_REFUSAL;
typedef void (*WEXO_PROPGRID_REFUSALPROC)(void* context, const WEXO_PROPGRID_REFUSAL* refusal);

WEXO_EXTERN_C_BEGIN

/* ---- application object ---------------------------------------------------------- */
/* Initialises the toolkit (no main loop yet); one at a time. Throws when the display cannot be opened. */
WEXO_API PWEXO_WINAPP CWinApp_Construct(HINSTANCE hInstance);
WEXO_API BOOL CWinApp_Destruct(PWEXO_WINAPP pWinApp);
WEXO_API BOOL CWinApp_CheckType(PWEXO_WINAPP pWinApp);
WEXO_API HINSTANCE CWinApp_GetHInstance(PWEXO_WINAPP pWinApp);
/* TRUE once CWinApp_Construct failed because no display could be opened; its error text said which. */
WEXO_API BOOL CWinApp_DisplayUnavailable(void);

/* ---- generic window ----------------------------------------------------------------- */
WEXO_API HWND CWnd_GetHWnd(PWEXO_WND pWnd);
WEXO_API BOOL CWnd_GetClientRect(PWEXO_WND pWnd, RECT* pRect);
WEXO_API BOOL CWnd_RegisterWindowProcPrependet(PWEXO_WND pWnd, WEXO_WNDPROC_PREPENDET proc);
/* Destroys the window and its children; the frame's implementation handle stays valid. */
WEXO_API BOOL CWnd_DestroyWindow(HWND hWnd);
/* Modal; answers the pressed button (IDOK = 1; with MB_YESNO, IDYES or IDNO). */
WEXO_API int CWnd_MessageBox(HWND hOwner, LPCWSTR text, LPCWSTR title, UINT style);
/* Modal, with three buttons labelled yes, no and cancel (null: the toolkit's own
 * label); style's icon bits as for CWnd_MessageBox (MB_ICONQUESTION too). Answers
 * IDYES, IDNO or IDCANCEL; closing the box answers IDCANCEL. */
WEXO_API int CWnd_MessageBoxYesNoCancel(HWND hOwner, LPCWSTR text, LPCWSTR title, UINT style, LPCWSTR yes,
                                        LPCWSTR no, LPCWSTR cancel);
/* Destroys any window implementation (canvas, tree, splitter, grid, frame). */
WEXO_API BOOL CWnd_Destruct(PWEXO_WND pWnd);
/* A frame's title, a control's label. */
WEXO_API BOOL CWnd_SetWindowText(HWND hWnd, LPCWSTR text);

/* ---- main frame and message loop ---------------------------------------------------- */
/* Asked on the GUI thread when the user closes the frame (its close button, the
 * window manager); FALSE keeps the window open and the loop running. */
typedef BOOL (*WEXO_CLOSEQUERYPROC)(void* context);
/* proc null: closing the frame always ends the loop. */
WEXO_API BOOL CMainFrame_SetCloseQueryProc(PWEXO_WND pFrame, WEXO_CLOSEQUERYPROC proc, void* context);
/* The frame's object, not yet a visible window. */
WEXO_API PWEXO_WND CMainFrame_Construct(COLORREF background);
WEXO_API BOOL CMainFrame_Destruct(PWEXO_WND pFrame);
WEXO_API BOOL CMainFrame_CheckType(PWEXO_WND pWnd);
/* Creates the window; WM_CREATE reaches the prepended procedure before this returns.
 * Icons may be null. Answers FALSE when the window cannot be created. */
WEXO_API BOOL CMainFrame_Show(PWEXO_WND pFrame, LPCWSTR className, LPCWSTR title, int width, int height,
                              HICON smallIcon, HICON largeIcon, int showCommand);
/* Runs the loop until CMainFrame_PostQuitMessage or the window is closed (exit code 0). */
WEXO_API int CMainFrame_Run(PWEXO_WND pFrame, WEXO_IDLEPROC idleProc);
WEXO_API void CMainFrame_Sleep(DWORD milliseconds);
WEXO_API void CMainFrame_PostQuitMessage(int exitCode);
WEXO_API BOOL CMainFrame_SetIcon(PWEXO_WND pFrame, HICON icon, BOOL large);
WEXO_API BOOL CMainFrame_CreateAndRegisterMenuBar(PWEXO_WND pFrame);
WEXO_API PWEXO_MENUBAR CMainFrame_GetMenuBarImp(PWEXO_WND pFrame);
WEXO_API HMENU CMainFrame_GetHMenuBar(PWEXO_WND pFrame);
/* Shows the registered menu bar on the window; keyboard accelerators are made from the item texts. */
WEXO_API BOOL CMainFrame_MenuBarApplyForHwnd(PWEXO_WND pFrame, HWND hWnd);
/* The frame takes the layouter over and lays its client area out with it. */
WEXO_API BOOL CMainFrame_RegisterLayouter(PWEXO_WND pFrame, PWEXO_LAYOUTER pLayouter);
/* Hands the layouter back to the caller (null when there is none). */
WEXO_API PWEXO_LAYOUTER CMainFrame_DeregisterLayouter(PWEXO_WND pFrame);
/* widths: partCount relative widths (shares of their sum). The frame owns the bar. */
WEXO_API PWEXO_STATUSBAR CMainFrame_StatusBarCreateRegisterAndApplyImp(PWEXO_WND pFrame, HWND hWnd, UINT id,
                                                                      int partCount, const float* widths);
/* imageSize: the button images' edge in pixels; padding: pixels around an image. The frame owns the bar. */
WEXO_API PWEXO_TOOLBAR CMainFrame_ToolBarCreateRegisterAndApply(PWEXO_WND pFrame, HWND hWnd, UINT id,
                                                               int imageSize, int padding);
WEXO_API PWEXO_TOOLBAR CMainFrame_GetToolBarImp(PWEXO_WND pFrame);
WEXO_API HWND CMainFrame_GetHToolBar(PWEXO_WND pFrame);

/* ---- canvas ---------------------------------------------------------------------------- */
WEXO_API PWEXO_WND CBlank_ConstructCanvas(HWND hWndParent, UINT id, int x, int y, int width, int height);
WEXO_API BOOL CBlank_CheckType(PWEXO_WND pWnd);
/* Double-buffered, with a depth buffer, current on the calling thread. */
WEXO_API BOOL CBlank_EnableOpenGL(HWND hWnd, HDC* phDC, HGLRC* phRC, BYTE colorBits, BYTE depthBits);
WEXO_API BOOL CBlank_DisableOpenGL(HWND hWnd, HDC hDC, HGLRC hRC);
/* The client size in device pixels (the GL surface's size; larger than the
 * client rectangle on a scaled screen). Its mouse, wheel and key input reaches
 * the nearest ancestor's prepended procedure as WM_LBUTTONDOWN … WM_KEYDOWN,
 * positions in device pixels. */
WEXO_API BOOL CBlank_GetDeviceClientSize(HWND hWnd, int* width, int* height);

/* ---- layout ------------------------------------------------------------------------------ */
WEXO_API PWEXO_LAYOUTER CRowLayouter_Construct(void);
WEXO_API BOOL CRowLayouter_Destruct(PWEXO_LAYOUTER pLayouter);
WEXO_API BOOL CRowLayouter_CheckType(PWEXO_LAYOUTER pLayouter);
/* Rows share the height by weight above their minimum; the layouter owns the row. */
WEXO_API PWEXO_LAYOUTER_ROW CRowLayouter_AddRowVariableHeight(PWEXO_LAYOUTER pLayouter, float weight, int minimum);
/* The cell takes the window over. Fixed cells keep their size; variable cells share
 * the width left after the fixed ones by weight, each at least its minimum. */
WEXO_API BOOL CLayouterRow_AddCellFixedDimension(PWEXO_LAYOUTER_ROW pRow, LPCWSTR name, PWEXO_WND pWnd, int size);
WEXO_API BOOL CLayouterRow_AddCellVariableDimension(PWEXO_LAYOUTER_ROW pRow, LPCWSTR name, PWEXO_WND pWnd,
                                                    float weight, int minimum);
/* A splitter moves the border between the variable cells on its two sides when dragged. */
WEXO_API PWEXO_WND CRowLayoutSplitter_Construct(HWND hWndParent, UINT id, int x, int y, int width, int height);
WEXO_API BOOL CRowLayoutSplitter_CheckType(PWEXO_WND pWnd);

/* ---- tree view -------------------------------------------------------------------------- */
/* Selection changes reach the parent's prepended procedure as WM_NOTIFY with an
 * NMTREEVIEWW (code TVN_SELCHANGEDW, itemOld/itemNew with hItem set). Item handles
 * are small non-zero integers. Before an item expands (a click on its button, a
 * key, CTreeView_Expand) the parent gets TVN_ITEMEXPANDINGW (action TVE_EXPAND,
 * itemNew.hItem the item), while children inserted then still show. */
WEXO_API PWEXO_WND CTreeView_Construct(HWND hWndParent, UINT id, int x, int y, int width, int height,
                                       int imageWidth, int imageHeight);
WEXO_API BOOL CTreeView_CheckType(PWEXO_WND pWnd);
/* parent: TVI_ROOT or an item; insertAfter: TVI_LAST, TVI_FIRST or an item. Null on failure. */
WEXO_API HTREEITEM CTreeView_InsertItem(PWEXO_WND pTree, LPCWSTR text, int image, int selectedImage,
                                        HTREEITEM parent, HTREEITEM insertAfter);
WEXO_API BOOL CTreeView_Expand(PWEXO_WND pTree, HTREEITEM item, UINT code);
WEXO_API HTREEITEM CTreeView_GetFirstItem(PWEXO_WND pTree);
/* Whether the item shows an expand button before it has children (filled when it expands). */
WEXO_API BOOL CTreeView_SetItemHasChildren(PWEXO_WND pTree, HTREEITEM item, BOOL hasChildren);
WEXO_API BOOL CTreeView_SetBold(PWEXO_WND pTree, const TVITEMW* item, BOOL bold);
WEXO_API BOOL CTreeView_SetSelection(PWEXO_WND pTree, HTREEITEM item);
/* which: 0 = normal images. */
WEXO_API HIMAGELIST CTreeView_GetImageList(PWEXO_WND pTree, int which);
/* The tree's width at which every item's label shows whole, drawn bold as the
 * selected item is: indentation, image and text in the tree's font, its border
 * and a vertical scroll bar. 0 for a bad handle. */
WEXO_API int CTreeView_GetItemsWidth(PWEXO_WND pTree);
/* Widens the tree's variable cell in its frame's layout to CTreeView_GetItemsWidth
 * now (never narrows it), taking the room from the row's other variable cells in
 * their proportions and none below its minimum; later resizes keep the new
 * proportions, as after a splitter drag, and the splitters beside it follow.
 * FALSE when the tree is in no cell of its frame's layout. */
WEXO_API BOOL CTreeView_FitLayoutCellToItems(PWEXO_WND pTree);
/* Removes every item; the handles handed out so far become invalid and
 * numbering starts again at 1. Sends no selection notification. */
WEXO_API BOOL CTreeView_DeleteAllItems(PWEXO_WND pTree);

/* ---- image list and icons ------------------------------------------------------------- */
/* Answers the new image's index, -1 on failure. The list keeps its own copy. */
WEXO_API int CImageList_AddIcon(HIMAGELIST hImageList, HICON hIcon);
/* All images of a .ico file; null (nothing logged) when the file is missing or unreadable. */
WEXO_API PWEXO_ICON CIcon_ConstructFromFile(LPCWSTR path);
WEXO_API BOOL CIcon_Destruct(PWEXO_ICON pIcon);
/* The image of exactly that packed size (WEXO_PACK_SIZE), -1 when there is none. */
WEXO_API int CIcon_FindImageIndex(PWEXO_ICON pIcon, DWORD packedSize);
/* A new icon (free with DestroyIcon), null for a bad index. */
WEXO_API HICON CIcon_GetImageAsDDBIcon(PWEXO_ICON pIcon, int index);
/* A new icon from the first image of ICO bytes, scaled to width x height; null for bad bytes. */
WEXO_API HICON CIcon_LoadDDBIconFromBytes(const BYTE* bytes, DWORD byteCount, int width, int height, UINT flags);
/* A colour bitmap and a mask bitmap (GDI objects, free with DeleteObject) from ICO bytes. */
WEXO_API BOOL CIcon_LoadIconBitmapsFromBytes(const BYTE* bytes, DWORD byteCount, int width, int height,
                                             BOOL flag1, BOOL flag2, BOOL flag3, HBITMAP* phColor,
                                             HBITMAP* phMask);

/* ---- property grid -------------------------------------------------------------------- */
/* Accepted edits reach the parent's prepended procedure as WM_NOTIFY with a
 * WEXO_NMPROPGRID (code WEXO_PGN_ITEMCHANGED); LB_GETITEMDATA with the row answers
 * the row's WEXO_PROPGRID_ITEM. The editors refuse values outside the limits. */
WEXO_API PWEXO_WND CPropGridCtl_Construct(HWND hWndParent, UINT id, int x, int y, int width, int height);
WEXO_API BOOL CPropGridCtl_CheckType(PWEXO_WND pWnd);
/* Answers the new row's index, -1 on failure. Texts and limits are copied. */
WEXO_API int CPropGridCtl_AddItem(PWEXO_WND pGrid, LPCWSTR catalog, LPCWSTR name, int flags, LPCWSTR description,
                                  LPARAM value, const float* extra, int kind);
WEXO_API BOOL CPropGridCtl_ResetContent(PWEXO_WND pGrid);
WEXO_API BOOL CPropGridCtl_SetCurSel(PWEXO_WND pGrid, int row);
/* Shows the row's value bold (changed) or normal; an accepted edit makes it bold. */
WEXO_API BOOL CPropGridCtl_SetItemBold(PWEXO_WND pGrid, int row, BOOL bold);
WEXO_API BOOL CPropGridCtl_ExpandAllCatalogs(PWEXO_WND pGrid);
WEXO_API BOOL CPropGridCtl_ShowPropertyDescription(PWEXO_WND pGrid, BOOL show);
/* FALSE: no tool tips on the grid, its editors or any other child, GTK's own included. */
WEXO_API BOOL CPropGridCtl_ShowToolTips(PWEXO_WND pGrid, BOOL show);
/* proc (null: none) is called with context for every value the grid refuses,
 * while the refusal happens; it goes to the grid's owner, not to the window's procedure. */
WEXO_API BOOL CPropGridCtl_SetRefusalProc(PWEXO_WND pGrid, WEXO_PROPGRID_REFUSALPROC proc, void* context);
/* Wide printf templates: three unsigned ints red, green, blue; three doubles x, y, z. */
WEXO_API const wchar_t* CPropGridCtl_COLOR_FORMAT_TEMPLATE(void);
WEXO_API const wchar_t* CPropGridCtl_VECTOR_FORMAT_TEMPLATE(void);

/* ---- menus ------------------------------------------------------------------------------ */
/* Texts may show a shortcut after a tab ("&Open\tCtrl · O"): the frame turns it into an
 * accelerator that sends WM_COMMAND with the command in the low word and 1 in the high
 * word; of two items showing the same shortcut the first in menu order wins. */
WEXO_API BOOL CMenuBar_AppendMenu(PWEXO_MENUBAR pMenuBar, PWEXO_MENU pMenu, LPCWSTR text);
/* An entry on the bar itself: clicking it sends its command, no drop-down. */
WEXO_API BOOL CMenuBar_AppendEntry(PWEXO_MENUBAR pMenuBar, UINT id, LPCWSTR text);
/* A popup menu that belongs to the frame (freed with it). */
WEXO_API PWEXO_MENU CMenu_Construct(PWEXO_WND pFrame);
WEXO_API BOOL CMenu_AppendMenuEntry(PWEXO_MENU pMenu, UINT id, LPCWSTR text);
WEXO_API BOOL CMenu_AppendMenuSeparator(PWEXO_MENU pMenu);
/* An item of pMenu that opens pSubMenu (another popup of the same frame, not yet
 * on a bar or in a menu); id enables and grays it. Items of the submenu send
 * their commands as any item does. */
WEXO_API BOOL CMenu_AppendSubMenu(PWEXO_MENU pMenu, UINT id, PWEXO_MENU pSubMenu, LPCWSTR text);
/* Removes a plain entry (not a submenu item); FALSE when there is none with id. */
WEXO_API BOOL CMenu_RemoveMenuEntry(PWEXO_MENU pMenu, UINT id);
WEXO_API HMENU CMenu_GetHandle(PWEXO_MENU pMenu);
/* The menu takes the icon over (13 x 13 shows best). */
WEXO_API BOOL CMenu_SetMenuItemIcon(PWEXO_MENU pMenu, UINT id, HICON icon, UINT flags);
WEXO_API BOOL CMenu_SetMenuItemText(PWEXO_MENU pMenu, UINT id, LPCWSTR text);

/* ---- tool bar and status bar -------------------------------------------------------------- */
/* state: 4 = enabled (TBSTATE_ENABLED), 1 = checked. The bar keeps copies of the bitmaps. */
WEXO_API BOOL CToolBar_AddButton(PWEXO_TOOLBAR pToolBar, HBITMAP hColor, HBITMAP hMask, int id, BYTE state,
                                 BYTE style, DWORD_PTR data, BOOL separatorBefore, INT_PTR stringIndex);
/* Shows the button pressed; clicking does not toggle it. */
WEXO_API BOOL CToolBar_CheckButton(PWEXO_TOOLBAR pToolBar, int id, BOOL checked);
WEXO_API BOOL CToolBar_EnableButton(PWEXO_TOOLBAR pToolBar, int id, BOOL enabled);
WEXO_API HWND CToolBar_GetHWnd(PWEXO_TOOLBAR pToolBar);
WEXO_API BOOL CToolBar_ReplaceButtonImage(PWEXO_TOOLBAR pToolBar, int id, HBITMAP hColor, HBITMAP hMask);
/* "title\n\ndescription": the first line is the tip's title. */
WEXO_API BOOL CToolBar_SetButtonToolTip(PWEXO_TOOLBAR pToolBar, int id, LPCWSTR text);
WEXO_API BOOL CToolBar_Show(PWEXO_TOOLBAR pToolBar, BOOL show);
WEXO_API BOOL CStatusBar_SetText(PWEXO_STATUSBAR pStatusBar, int part, LPCWSTR text);
/* proc (null: none) is called with context for every left click on a part. */
WEXO_API BOOL CStatusBar_SetClickProc(PWEXO_STATUSBAR pStatusBar, WEXO_STATUSBAR_CLICKPROC proc, void* context);

/* ---- list dialog ------------------------------------------------------------------------ */
/* Modal: a read-only list of lineCount lines (copied; a trailing line feed is not
 * shown) under title, with a Close button. */
WEXO_API void CListDialog_Show(HWND hOwner, LPCWSTR title, const LPCWSTR* lines, int lineCount);

/* ---- waiting for work on another thread ------------------------------------------------- */
/* From a message handler that waits for another thread: handles the queued events and makes one
 * idle pass of the running loop (the program's idle procedure included, so its frames keep being
 * drawn). Outside a running loop it does nothing. */
WEXO_API void CMainFrame_PumpMessages(void);
/* A progress dialog over the owner's frame, range 0 to 1000, with a Cancel button. While it shows,
 * the other windows take no input but keep repainting, and the loop keeps turning through
 * CMainFrame_PumpMessages. Null when it cannot be made. */
typedef struct WEXO_PROGRESS_IMP* PWEXO_PROGRESS;
WEXO_API PWEXO_PROGRESS CProgressDialog_Construct(HWND hOwner, LPCWSTR title, LPCWSTR message);
/* Shows permille (clamped to 0 … 1000); FALSE once Cancel was pressed. */
WEXO_API BOOL CProgressDialog_Update(PWEXO_PROGRESS pProgress, int permille);
WEXO_API BOOL CProgressDialog_Destruct(PWEXO_PROGRESS pProgress);

/* ---- files: the open chooser, drops, watching ------------------------------------------ */
/* The modal chooser for one existing file. filter: pairs "label|patterns" joined
 * by '|', patterns separated by ';' ("Pages (*.htm)|*.htm|All files|*"); folder:
 * where it starts (null or empty: the current directory). TRUE with the chosen
 * path in buffer (capacity characters, the terminating zero included); FALSE
 * when cancelled or when the path does not fit. */
WEXO_API BOOL CFileDialog_OpenFile(HWND hOwner, LPCWSTR title, LPCWSTR filter, LPCWSTR folder, LPWSTR buffer,
                                   DWORD capacity);
/* The modal chooser for a file to write, as the open chooser; name: the file
 * name it proposes (null or empty: none). It asks before a chosen file that
 * exists is replaced. The same test hook answers for both choosers. */
WEXO_API BOOL CFileDialog_SaveFile(HWND hOwner, LPCWSTR title, LPCWSTR filter, LPCWSTR folder, LPCWSTR name,
                                   LPWSTR buffer, DWORD capacity);
/* Called on the GUI thread with the first path of files dropped on the frame. */
typedef void (*WEXO_DROPFILESPROC)(void* context, LPCWSTR path);
/* proc null: the frame takes no drops. */
WEXO_API BOOL CMainFrame_SetDropFilesProc(PWEXO_WND pFrame, WEXO_DROPFILESPROC proc, void* context);

/* Watches one file by its folder (inotify), so a file written in place, created
 * or renamed over the name is seen alike. Null when the folder cannot be
 * watched. Poll never blocks: TRUE when the file changed since the last poll. */
typedef struct WEXO_FILEWATCH_IMP* PWEXO_FILEWATCH;
WEXO_API PWEXO_FILEWATCH CFileWatch_Construct(LPCWSTR path);
WEXO_API BOOL CFileWatch_Poll(PWEXO_FILEWATCH watch);
WEXO_API BOOL CFileWatch_Destruct(PWEXO_FILEWATCH watch);

WEXO_EXTERN_C_END

#define TBSTATE_CHECKED 0x01
#define TBSTATE_ENABLED 0x04
#define IDOK 1
#define IDCANCEL 2
#define IDYES 6
#define IDNO 7

#endif
