# wexo's windows over wxWidgets: frame and loop, canvas, layout, tree, grid,
# menus and bars, icons and the Windows-subset window calls.
target_sources(wexo PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Accelerators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/App.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Bars.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BarsApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Canvas.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileInput.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileWatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FrameApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Grid.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GridManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GtkMenuBits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Icons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ListDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LayoutApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Menus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageLoop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Progress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Splitter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tree.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WinApi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/WindowImp.cpp)
