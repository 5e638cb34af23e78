# The program's twenty embedded icons, and the window icon file beside the executable.
include(EmbedIcons)
file(GLOB vistrel_icon_art CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.txt)
add_library(vistrel_icons STATIC)
vistrel_embed_icons(vistrel_icons ${vistrel_icon_art})
target_include_directories(vistrel_icons PUBLIC ${PROJECT_SOURCE_DIR}/src)
vistrel_strict_warnings(vistrel_icons)

# Images/Norvane_X3D_Explorer.ico is committed; rebuild it with
# `cmake --build <dir> --target vistrel_window_icon` after changing its art.
vistrel_icon_file(vistrel_window_icon ${PROJECT_SOURCE_DIR}/Images/Norvane_X3D_Explorer.ico
  ${CMAKE_CURRENT_LIST_DIR}/window/Norvane_X3D_Explorer_16.txt
  ${CMAKE_CURRENT_LIST_DIR}/window/Norvane_X3D_Explorer_32.txt)
