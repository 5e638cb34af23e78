/*
 * Bitmap file information without loading the pixels, for tools that describe
 * a page's textures. The same validation as LoadImageW applies.
 */
#ifndef WEXO_BITMAP_H
#define WEXO_BITMAP_H

#include "wexo/windows_subset.h"

WEXO_EXTERN_C_BEGIN

/* Reads the headers of the bitmap file at path. TRUE with the width, the height
 * (positive, whatever the stored row order) and the bit count when the file is
 * an uncompressed bitmap whose pixel block is complete and at most 16384 x 16384;
 * FALSE otherwise, leaving the outputs unchanged. Any output may be null. */
WEXO_API BOOL CBitmap_ReadFileInfo(const wchar_t* path, LONG* width, LONG* height, WORD* bitCount);

WEXO_EXTERN_C_END

#endif
