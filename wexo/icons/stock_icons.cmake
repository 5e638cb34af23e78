# wexo's stock icons, compiled from the pixel art beside this file.
include(EmbedIcons)
file(GLOB wexo_stock_icon_art CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
vistrel_embed_icons(wexo ${wexo_stock_icon_art})
