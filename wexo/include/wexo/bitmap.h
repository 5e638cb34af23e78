/*
 * Image files behind LoadImageW: Windows bitmaps, PNG and JPEG, told apart by
 * their first bytes. File information without loading the pixels, for tools
 * that describe a page's textures; why the last load failed; and the largest
 * side a load accepts.
 */
#ifndef WEXO_BITMAP_H
#define WEXO_BITMAP_H

#include "wexo/windows_subset.h"

WEXO_EXTERN_C_BEGIN

/* Image formats, by the file's signature. */
#define CBITMAP_FORMAT_NONE 0
#define CBITMAP_FORMAT_BMP 1
#define CBITMAP_FORMAT_PNG 2
#define CBITMAP_FORMAT_JPEG 3
#define CBITMAP_FORMAT_GIF 4   /* recognised, never read */
#define CBITMAP_FORMAT_WEBP 5  /* recognised, never read */
#define CBITMAP_FORMAT_TIFF 6  /* recognised, never read */

/* Why a load failed. */
#define CBITMAP_ERROR_NONE 0
#define CBITMAP_ERROR_UNREADABLE 1          /* missing, or cannot be opened or read */
#define CBITMAP_ERROR_NOT_A_FILE 2          /* a directory, named pipe, device or socket; never opened for reading */
#define CBITMAP_ERROR_NOT_AN_IMAGE 3        /* no signature of a known image format (text, empty, damaged) */
#define CBITMAP_ERROR_UNSUPPORTED_FORMAT 4  /* GIF, WebP or TIFF */
#define CBITMAP_ERROR_BITMAP 5              /* a Windows bitmap that is refused (damaged, compressed, too large) */
#define CBITMAP_ERROR_PNG 6                 /* a PNG file that is refused (damaged, truncated, too large) */
#define CBITMAP_ERROR_JPEG 7                /* a JPEG file that is refused (damaged, truncated, CMYK, too large) */

typedef struct CBitmap_FileInfo {
  int format;    /* CBITMAP_FORMAT_* */
  LONG width;
  LONG height;   /* positive, whatever the stored row order */
  WORD bitCount; /* as GetDIBits reports it: the file's own for a bitmap, 24 for PNG and JPEG */
} CBitmap_FileInfo;

/* Reads the headers of the image file at path, with the checks LoadImageW
 * makes before it decodes: TRUE with the format, the size and the bit count
 * when the file is an uncompressed bitmap whose pixel block is complete, or a
 * PNG or a grey or colour JPEG whose header is sound, each side at most the
 * largest side (CBitmap_SetMaxSide) and the decoded 24-bit rows at most 1 GiB.
 * PNG and JPEG pixel data is not decoded, so damage past the header shows only
 * when the image is loaded. FALSE otherwise, leaving info unchanged. */
WEXO_API BOOL CBitmap_ReadImageFileInfo(const wchar_t* path, CBitmap_FileInfo* info);

/* CBitmap_ReadImageFileInfo without the format: TRUE with the width, the
 * height (positive, whatever the stored row order) and the bit count (24 for
 * PNG and JPEG, which load as 24-bit bitmaps) when that answers TRUE; FALSE
 * otherwise, leaving the outputs unchanged. Any output may be null. */
WEXO_API BOOL CBitmap_ReadFileInfo(const wchar_t* path, LONG* width, LONG* height, WORD* bitCount);

/* Why the last LoadImageW, CBitmap_ReadImageFileInfo or CBitmap_ReadFileInfo
 * call of this thread failed: a CBITMAP_ERROR_* code (NONE after a success),
 * and, when text is not null, a short English reason without the path ("is a
 * named pipe, not a file"), valid until the next such call. */
WEXO_API int CBitmap_GetLastLoadError(const wchar_t** text);

/* Sets the largest width and height a load accepts (a GL implementation's
 * texture size) and returns the one before; at most 1 GiB of decoded rows is
 * accepted whatever the side. A value below 1 restores the default, 16384. */
WEXO_API LONG CBitmap_SetMaxSide(LONG maxSide);

WEXO_EXTERN_C_END

#endif
