# Core services: console, texts, string services, files, themes, system
# information, logging level, memory blocks and the allocation tracker.
target_sources(wexo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BlockRegistrations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CaseFolding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CoText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Console.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DebugLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/L10n.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NumberParsing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegistrationTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TaskHeap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextServices.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ThemeName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Themes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Tracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Utf8.cpp)
