# The widget facade classes over wexo's windows.
target_sources(vistrel_facade PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/WexoBarCtrlsAPI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WexoBaseCtrlsAPI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WexoComCtrlsAPI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WexoFacadeAPI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WexoFilesAPI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WexoGdiAPI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WexoLayoutAPI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WexoProgressAPI.cpp)
