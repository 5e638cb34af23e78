# The X3D reader: page elements to scene nodes.
target_sources(vistrel_reader PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/X3DParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DParserTriple.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DParserSource.cpp)
