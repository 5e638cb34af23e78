# Bitmaps (BMP reader behind LoadImageW/GetDIBits/DeleteObject), GDI object
# registry and the GL entry-point lookup.
target_sources(wexo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GdiObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidePath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BitmapApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlProcAddress.cpp)
