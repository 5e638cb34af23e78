# The scene model: node classes, property values, the catalogue and the named colours.
target_sources(vistrel_scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PropertyCatalog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NamedColors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropertyValue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PropertyStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DescriptorLists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DNode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/X3DAbstractNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/World.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GroupingNodes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Appearance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Material.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Texture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Primitives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NodeDrawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneBounds.cpp)
