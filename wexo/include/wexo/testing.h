/*
 * Test support for GUI tests that run in-process (under Xvfb) and drive the
 * same message path a user's click or key press takes, then read the results
 * back from the widgets. Not for use by the program itself.
 *
 * Window handles are the HWNDs wexo hands out (CWnd_GetHWnd). Every call must
 * be made on the GUI thread, typically from a callback scheduled with RunAfter
 * while CMainFrame_Run is running.
 *
 * Present only in builds with VISTREL_TEST_HOOKS (VISTREL_TEST_HOOKS in CMake).
 */
#ifndef WEXO_TESTING_H
#define WEXO_TESTING_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "wexo/gui.h"

#ifndef VISTREL_TEST_HOOKS
#error "wexo/testing.h needs a build with VISTREL_TEST_HOOKS=ON"
#endif

namespace wexo::testing {

/* ---- loop ------------------------------------------------------------------------- */
// Runs callback inside the running message loop after the given time.
WEXO_API void RunAfter(int milliseconds, std::function<void()> callback);
// Handles every event already queued (menu updates, size events, posted messages).
WEXO_API void ProcessPendingEvents();

/* ---- windows -------------------------------------------------------------------- */
WEXO_API std::wstring GetWindowTitle(HWND hWnd);
WEXO_API bool IsWindowShown(HWND hWnd);
// Closes the frame as its close button does (the loop ends; the window stays).
WEXO_API bool CloseWindow(HWND frame);
// The child window of parent made with that control id (null when none).
WEXO_API HWND FindChildById(HWND parent, UINT id);
// A window's rectangle in its parent's client coordinates.
WEXO_API bool GetWindowRectInParent(HWND hWnd, RECT* rect);
// Sets the frame's client size (the layout follows at once).
WEXO_API bool SetClientSize(HWND frame, int width, int height);
// The rectangle of the named layout cell, in the frame's client coordinates.
WEXO_API bool GetCellRect(HWND frame, const wchar_t* cellName, RECT* rect);
// Drags a splitter horizontally by dx pixels through its mouse handling.
WEXO_API bool DragSplitter(HWND splitter, int dx);

/* ---- menus and keys ------------------------------------------------------------- */
struct MenuItemState {
  bool found = false;
  bool onMenuBar = false;     // an entry directly on the bar, no popup
  bool enabled = false;
  std::wstring text;          // as the program wrote it, shortcut part included
  std::uintptr_t iconId = 0;  // identity of the current icon (0 = none)
};
WEXO_API MenuItemState GetMenuItem(HWND frame, UINT id);
// The popup titles and bar entries, left to right, as written.
WEXO_API std::vector<std::wstring> GetMenuBarTexts(HWND frame);
// Activates the item as the menu does for a click or the Enter key (bar entries included).
WEXO_API bool ActivateMenuCommand(HWND frame, UINT id);
// Clicks a bar entry with the real pointer (XTEST) and waits up to timeoutMs for
// the events to be handled.
WEXO_API bool ClickMenuBarEntry(HWND frame, UINT id, int timeoutMs = 1000);
// Feeds a key chord ("Ctrl+O", "Ctrl++", "Ctrl+-") through the frame's key handling.
WEXO_API bool PressKeyChord(HWND frame, const wchar_t* chord);

/* ---- tool bar --------------------------------------------------------------------- */
struct ToolButtonState {
  bool found = false;
  bool enabled = false;
  bool checked = false;
  bool separatorBefore = false;
  std::wstring toolTip;       // as the program wrote it
  std::uint64_t imageId = 0;  // identity of the current image (a hash of its pixels)
};
WEXO_API ToolButtonState GetToolButton(HWND frame, int id);
// The ids of the buttons, left to right.
WEXO_API std::vector<int> GetToolButtonIds(HWND frame);
// Clicks the button as the user does (no effect on a disabled button).
WEXO_API bool ClickToolButton(HWND frame, int id);

/* ---- status bar --------------------------------------------------------------------- */
WEXO_API std::wstring GetStatusText(HWND frame, int part);
WEXO_API std::vector<int> GetStatusPartWidths(HWND frame);
// Clicks the middle of the part as the user does (the bar's mouse handling).
WEXO_API bool ClickStatusPart(HWND frame, int part);
// How wide text is drawn in the status bar's font, in pixels.
WEXO_API int GetStatusTextWidth(HWND frame, const wchar_t* text);

/* ---- tree view ------------------------------------------------------------------------ */
struct TreeItemInfo {
  bool found = false;
  std::wstring text;
  int image = -1;
  int selectedImage = -1;
  bool bold = false;
  bool expanded = false;
  bool selected = false;
  std::vector<HTREEITEM> children;
};
WEXO_API std::vector<HTREEITEM> GetTreeRoots(HWND tree);
WEXO_API TreeItemInfo GetTreeItem(HWND tree, HTREEITEM item);
WEXO_API HTREEITEM GetTreeSelection(HWND tree);
WEXO_API int GetTreeImageCount(HWND tree);
// Selects the item as a click does.
WEXO_API bool ClickTreeItem(HWND tree, HTREEITEM item);
// Where the tree draws the item's label, in its client coordinates (scrolled
// to the left edge), and its client width.
WEXO_API bool GetTreeItemLabelRect(HWND tree, HTREEITEM item, RECT* label, int* clientWidth);

/* ---- property grid ------------------------------------------------------------------ */
struct GridRowInfo {
  bool found = false;
  std::wstring catalog;
  std::wstring name;
  std::wstring valueText;  // the row's value as text
  // What the value cell shows on screen: the open editor's text when the editor
  // sits on the row, empty when it has been left elsewhere (the grid paints no
  // value under an open editor), else the painted value.
  std::wstring shownText;
  std::wstring description;
  int kind = -1;
  bool readOnly = false;
  bool bold = false;          // drawn as changed
  std::vector<float> limits;  // 2 for float rows, 6 for vector rows
};
WEXO_API int GetGridRowCount(HWND grid);
WEXO_API GridRowInfo GetGridRow(HWND grid, int row);
WEXO_API int GetGridSelectedRow(HWND grid);
// The description area's current text (empty when it is hidden).
WEXO_API std::wstring GetGridDescriptionText(HWND grid);
WEXO_API bool IsGridDescriptionShown(HWND grid);
struct GridDescriptionInfo {
  bool shown = false;      // the area, with room for some text
  int height = 0;          // the area below the border, caption included
  int minimumHeight = 0;   // a caption line and three lines of text
  int lineHeight = 0;      // one line of the text
  int visibleHeight = 0;   // the part of the text the area shows at once
  int textHeight = 0;      // the whole text, wrapped to the area's width
  int scrollTop = 0;       // pixels of text scrolled off the top
};
WEXO_API GridDescriptionInfo GetGridDescription(HWND grid);
// Scrolls the description text by lines (positive: down) as its scroll bar does.
WEXO_API bool ScrollGridDescription(HWND grid, int lines);
// Drags the border between the rows and the description by dy pixels
// (positive: down) through the grid's mouse handling.
WEXO_API bool DragGridDescriptionBorder(HWND grid, int dy);
// Writes text into the row's editor and commits it as the user does; answers
// whether the grid accepted it. Colours take "(r, g, b)", vectors "x, y, z",
// truth values "1"/"0".
WEXO_API bool EditGridRow(HWND grid, int row, const wchar_t* text);
// While on, the grid's colour dialog shows nothing and answers at once: OK with
// colour (0x00BBGGRR) when ok, else Cancel.
WEXO_API void SetColourDialogAutoAnswer(bool on, bool ok = true, COLORREF colour = 0);
// Selects the row and presses its editor's button as the user does (a colour
// row's button opens the colour dialog); false when the row has no button.
WEXO_API bool ClickGridRowButton(HWND grid, int row);
// Moves the pointer's events over every row's name and value as the user does,
// then answers whether the grid, its editors or any other child would show a
// tool tip (wx's or GTK's own).
WEXO_API bool GridShowsToolTips(HWND grid);

/* ---- canvas ------------------------------------------------------------------------ */
// From now on the canvas keeps a copy of each frame just before its buffers are swapped.
WEXO_API bool CaptureCanvasFrames(HWND canvas, bool on);
// The last captured frame (rows bottom-up, RGBA); without capture, the front buffer.
WEXO_API bool ReadCanvasPixels(HWND canvas, int* width, int* height, std::vector<unsigned char>* rgba);
enum class CanvasMouse { LeftDown, LeftUp, MiddleDown, MiddleUp, Move, Wheel };
// Feeds one mouse event to the canvas's own event handling, as the toolkit does.
// x, y: client position in device pixels; modifiers: the MK_ flags held (buttons,
// Shift, Ctrl); wheelRotation: multiples of WHEEL_DELTA, positive away from the user.
WEXO_API bool SendCanvasMouse(HWND canvas, CanvasMouse what, int x, int y, int modifiers = 0,
                              int wheelRotation = 0);
enum class CanvasKey { Left, Right, Up, Down, Plus, Minus };
// Feeds a key press to the canvas's key handling, as when it has the focus.
WEXO_API bool SendCanvasKey(HWND canvas, CanvasKey key);

/* ---- message box ------------------------------------------------------------------- */
struct MessageBoxRecord {
  std::wstring title;
  std::wstring text;
  UINT style = 0;
  std::vector<std::wstring> buttons;  // a three-button box's labels: yes, no, cancel
};
// While on, CWnd_MessageBox and CWnd_MessageBoxYesNoCancel show nothing, record
// their texts and answer `answer`.
WEXO_API void SetMessageBoxAutoAnswer(bool on, int answer = IDOK);
WEXO_API std::vector<MessageBoxRecord> TakeMessageBoxRecords();

/* ---- list dialog ------------------------------------------------------------------- */
struct ListDialogRecord {
  std::wstring title;
  std::vector<std::wstring> lines;  // as the list shows them
};
// While on, CListDialog_Show shows nothing and records its title and lines.
WEXO_API void SetListDialogAutoAnswer(bool on);
WEXO_API std::vector<ListDialogRecord> TakeListDialogRecords();

/* ---- progress dialog ------------------------------------------------------------ */
struct ProgressDialogState {
  bool shown = false;  // a progress dialog exists
  int permille = 0;    // the last value shown
  bool cancelled = false;
  std::wstring title;
  std::wstring message;
};
WEXO_API ProgressDialogState GetProgressDialog();
// Presses the dialog's Cancel button through its button event; false when none shows.
WEXO_API bool PressProgressCancel();
// Whether the canvas swapped a frame since its capture was last turned on
// (CaptureCanvasFrames): turning it off and on again starts a new count.
WEXO_API bool CanvasSwappedSinceCapture(HWND canvas);

/* ---- files ------------------------------------------------------------------------- */
struct FileDialogRecord {
  std::wstring title;
  std::wstring filter;  // as CFileDialog_OpenFile (or _SaveFile) took it
  std::wstring folder;  // where it would have started
};
// While on, CFileDialog_OpenFile and CFileDialog_SaveFile show nothing, record
// what they were asked and answer path (empty: the user cancelled).
WEXO_API void SetFileDialogAutoAnswer(bool on, const std::wstring& path = std::wstring());
WEXO_API std::vector<FileDialogRecord> TakeFileDialogRecords();
// Drops the files on the frame as a file manager does; false when it takes no drops.
WEXO_API bool DropFiles(HWND frame, const std::vector<std::wstring>& paths);

}  // namespace wexo::testing

#endif
