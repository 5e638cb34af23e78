# String and path utilities, and the forwards to wexo's services.
target_sources(vistrel_text PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PathEx.cpp
  ${CMAKE_CURRENT_LIST_DIR}/String.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringArray.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringConvert.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StringPrintf.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskBuffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WexoAPI.cpp)
