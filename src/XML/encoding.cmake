# The character decoders: UTF-8/16/32 readers, the single-byte code page tables
# and the table of encoding names.
target_sources(vistrel_xml PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Encoding/EncodingNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Encoding/SingleByteTables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Encoding/Utf8StreamReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Encoding/Utf16StreamReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Encoding/Utf32StreamReader.cpp)
