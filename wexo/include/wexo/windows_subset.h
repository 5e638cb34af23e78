/*
 * The few Windows API names the program calls itself, implemented by wexo over
 * POSIX and over the windows wexo owns. Only what the program uses is here.
 *
 * Mappings: wide text is wchar_t (32 bits); words that carry a pointer
 * (WPARAM, LPARAM, item data) are pointer-sized; handles are opaque pointers
 * handed out by wexo.
 */
#ifndef WEXO_WINDOWS_SUBSET_H
#define WEXO_WINDOWS_SUBSET_H

#include <stddef.h>
#include <stdint.h>
#include <wchar.h>

#include "wexo/export.h"

/* ---- basic types ---------------------------------------------------------- */
typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
/* These widths are fixed on purpose: LONG and DWORD stay 32 bits even where the platform's long
   has 64, so the bitmap structs below keep their layout. */
typedef unsigned char BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t UINT;
typedef int INT;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t DWORD_PTR;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef wchar_t WCHAR;
typedef wchar_t* LPWSTR;
typedef const wchar_t* LPCWSTR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef uint32_t COLORREF;
typedef void* HANDLE;
typedef void* HGLOBAL;
typedef void* HGDIOBJ;
typedef void (*PROC)(void);

/* Each name gets its own incomplete struct, so the compiler rejects an HWND where an HDC is
   expected. HANDLE, HGLOBAL and HGDIOBJ are plain void*: any handle converts to them silently, and
   C++ needs a cast to get back. */
#define WEXO_DECLARE_HANDLE(name) struct name##__; typedef struct name##__* name
WEXO_DECLARE_HANDLE(HWND);
WEXO_DECLARE_HANDLE(HDC);
WEXO_DECLARE_HANDLE(HGLRC);
WEXO_DECLARE_HANDLE(HICON);
WEXO_DECLARE_HANDLE(HBITMAP);
WEXO_DECLARE_HANDLE(HINSTANCE);
WEXO_DECLARE_HANDLE(HMENU);
typedef HINSTANCE HMODULE;
struct _IMAGELIST;
typedef struct _IMAGELIST* HIMAGELIST;
struct _TREEITEM;
typedef struct _TREEITEM* HTREEITEM;

/* Red sits in the low byte: RGB(0x12, 0x34, 0x56) is 0x00563412. Each part is cut to 8 bits, so
   256 becomes 0 instead of spilling into the next colour. */
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))

typedef struct tagPOINT { LONG x; LONG y; } POINT;
typedef struct tagRECT { LONG left; LONG top; LONG right; LONG bottom; } RECT;

/* ---- messages --------------------------------------------------------------- */
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_NOTIFY 0x004E
#define WM_NCDESTROY 0x0082
#define WM_COMMAND 0x0111
#define WM_USER 0x0400

/* The canvas's input. Mouse positions are client coordinates in device pixels,
 * packed as MAKELPARAM(x, y); the wheel's too (not screen coordinates). */
#define WM_KEYDOWN 0x0100
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MOUSEWHEEL 0x020A
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define WHEEL_DELTA 120
/* The WORD casts keep a negative coordinate from overwriting the other half: (-5, 10) packs to
   0x000AFFFB. Going through DWORD leaves the upper half of a 64-bit LPARAM zero. */
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)(((WORD)(l)) | (((DWORD)(WORD)(h)) << 16)))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)(((WORD)(l)) | (((DWORD)(WORD)(h)) << 16)))
/* The cast to short restores the sign: 0xFFFB reads as -5, where LOWORD alone would give 65531.
   Coordinates therefore have to fit -32768 to 32767. */
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_KEYSTATE_WPARAM(wp) (LOWORD(wp))
/* Signed as well: a high word of 0xFF88 is -120, one notch towards the user. */
#define GET_WHEEL_DELTA_WPARAM(wp) ((short)HIWORD(wp))
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_ADD 0x6B
#define VK_SUBTRACT 0x6D
#define VK_OEM_PLUS 0xBB
#define VK_OEM_MINUS 0xBD

/* Numbers from WM_USER up have a meaning only to the window class that receives them, so the same
   value may mean something else to another control. */
#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define LB_GETITEMDATA 0x0199

typedef struct tagNMHDR {
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
} NMHDR;

/* ---- tree view ---------------------------------------------------------------- */
#define TVN_FIRST (0U - 400U)
/* The arithmetic is unsigned and wraps: this is 0xFFFFFE3D, which equals -451 only when compared
   at 32 bits. */
#define TVN_SELCHANGEDW (TVN_FIRST - 51) /* -451 */
#define TVN_ITEMEXPANDINGW (TVN_FIRST - 54) /* -454 */
/* These three are marker values and not addresses; compare against them before following an
   HTREEITEM. */
#define TVI_ROOT ((HTREEITEM)(intptr_t)-0x10000)
#define TVI_FIRST ((HTREEITEM)(intptr_t)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(intptr_t)-0x0FFFE)
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIS_BOLD 0x0010

typedef struct tagTVITEMW {
  /* The TVIF_ bits here say which of the other fields count; in state, only the bits also set in
     stateMask do. */
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
} TVITEMW;

typedef struct tagNMTREEVIEWW {
  /* Has to stay the first member: a WM_NOTIFY handler gets an NMHDR pointer, reads code, and only
     then casts to the larger struct. */
  NMHDR hdr;
  UINT action;
  TVITEMW itemOld;
  TVITEMW itemNew;
  POINT ptDrag;
} NMTREEVIEWW;

/* ---- menus, message boxes, show commands ---------------------------------------- */
#define MF_BYCOMMAND 0x0000
/* Zero, like MF_BYCOMMAND, so it can't be tested with &; an item is enabled when neither MF_GRAYED
   nor MF_DISABLED is set. */
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MB_OK 0x0000
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_ICONQUESTION 0x0020
/* Shares bit 0x0020 with MB_ICONQUESTION, so the icon has to be compared as a whole (style &
   0x00F0), not bit by bit. The button choice in the low four bits is a number too. */
#define MB_ICONWARNING 0x0030
#define MB_ICONINFORMATION 0x0040
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWDEFAULT 10

/* ---- common controls ----------------------------------------------------------- */
#define ICC_INTERNET_CLASSES 0x0800
typedef struct tagINITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
} INITCOMMONCONTROLSEX;

/* ---- device contexts and bitmaps ------------------------------------------------- */
#define BITSPIXEL 12
#define IMAGE_BITMAP 0
#define LR_LOADFROMFILE 0x0010
#define LR_CREATEDIBSECTION 0x2000
#define DIB_RGB_COLORS 0
#define BI_RGB 0

/* The fields add up to 40 bytes without padding, the value biSize carries. A positive biHeight
   means rows run bottom-up, a negative one top-down. */
typedef struct tagBITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
} BITMAPINFOHEADER;

/* Blue comes first, the reverse of COLORREF, so the two can't be copied into each other as 32-bit
   values. */
typedef struct tagRGBQUAD {
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
} RGBQUAD;

typedef struct tagBITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  /* Stands for a table of variable length: a 256-colour bitmap needs 40 + 256 * 4 = 1064 bytes,
     while sizeof(BITMAPINFO) is only 44. */
  RGBQUAD bmiColors[1];
} BITMAPINFO;

/* ---- global memory ------------------------------------------------------------------ */
#define GMEM_FIXED 0x0000
#define GMEM_ZEROINIT 0x0040
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

WEXO_EXTERN_C_BEGIN

/* memory and text (wexo/src/core) */
WEXO_API HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes);
WEXO_API HGLOBAL GlobalFree(HGLOBAL hMem); /* null on success, the block on failure */
WEXO_API void* CoTaskMemAlloc(size_t cb);
WEXO_API void CoTaskMemFree(void* pv);
WEXO_API int lstrcmpiW(LPCWSTR lpString1, LPCWSTR lpString2);
/* nSize counts characters, not bytes: for wchar_t[260] pass 260, although the array takes 1040
   bytes. */
WEXO_API DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
WEXO_API BOOL AllocConsole(void);

/* bitmaps and GL entry points (wexo/src/gdi) */
WEXO_API HANDLE LoadImageW(HINSTANCE hInst, LPCWSTR name, UINT type, int cx, int cy, UINT fuLoad);
WEXO_API int GetDIBits(HDC hdc, HBITMAP hbm, UINT start, UINT cLines, void* lpvBits, BITMAPINFO* lpbmi,
                       UINT usage);
WEXO_API BOOL DeleteObject(HGDIOBJ ho);
/* PROC is only a placeholder signature; cast the result to the entry point's real type before
   calling it. */
WEXO_API PROC wglGetProcAddress(LPCSTR name);

/* windows (wexo/src/gui) */
WEXO_API LRESULT SendMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
/* Returns without waiting for the message to be handled, so lParam must not point to the caller's
   locals; SendMessageW waits for the result. */
WEXO_API BOOL PostMessageW(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
WEXO_API BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
WEXO_API BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
WEXO_API HDC GetDC(HWND hWnd);
WEXO_API int ReleaseDC(HWND hWnd, HDC hDC);
WEXO_API int GetDeviceCaps(HDC hdc, int index);
WEXO_API BOOL SwapBuffers(HDC hdc);
WEXO_API BOOL DestroyIcon(HICON hIcon);
WEXO_API BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);
WEXO_API void InitCommonControls(void);
/* The number is assigned at run time, so it can't be a case label; compare it with if. */
WEXO_API UINT RegisterWindowMessageW(LPCWSTR lpString);

WEXO_EXTERN_C_END

#endif
