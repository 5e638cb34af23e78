# The X3D reader: page elements to scene nodes.
target_sources(vistrel_reader PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/X3DParser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DParserTriple.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DParserFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DParserEnvironment.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DParserGrouping.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DParserUses.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DParserDefs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DParserMeshes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DParserSource.cpp)
