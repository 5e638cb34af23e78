/*
 * wexo's stock icons: complete single-image icon files (16 colours, 4 bits per
 * pixel, one transparency mask) compiled into libwexo.so. 13x13 icons are menu
 * images (282 bytes), 16x16 icons tool-bar images (318 bytes).
 */
#ifndef WEXO_STOCK_ICONS_H
#define WEXO_STOCK_ICONS_H

#include "wexo/export.h"

WEXO_EXTERN_C_BEGIN

#define WEXO_STOCK_ICON(name)                        \
  WEXO_API const unsigned char* name##_Bytes(void); \
  WEXO_API unsigned int name##_ByteCount(void);

WEXO_STOCK_ICON(ICO_NEW2_13)
WEXO_STOCK_ICON(ICO_OPEN2_13)
WEXO_STOCK_ICON(ICO_EXIT_13)
WEXO_STOCK_ICON(ICO_ZOOMIN_13)
WEXO_STOCK_ICON(ICO_ZOOMOUT_13)
WEXO_STOCK_ICON(ICO_NEW2_16)
WEXO_STOCK_ICON(ICO_OPEN2_16)
WEXO_STOCK_ICON(ICO_ZOOMIN_16)
WEXO_STOCK_ICON(ICO_ZOOMOUT_16)
WEXO_STOCK_ICON(ICO_INFO_16)

#undef WEXO_STOCK_ICON

WEXO_EXTERN_C_END

#endif
