# The page writer: encodings, value texts, the edit plan, safe writes and the page kept for saving.
target_sources(vistrel_edit PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PageEncoding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FieldText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PageWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SafeWrite.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EditablePage.cpp)
