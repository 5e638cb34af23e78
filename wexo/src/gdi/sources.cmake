# Image files (BMP, PNG and JPEG readers behind LoadImageW/GetDIBits/DeleteObject), GDI object
# registry and the GL entry-point lookup.
target_sources(wexo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GdiObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PngFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JpegFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WidePath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BitmapApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlProcAddress.cpp)
