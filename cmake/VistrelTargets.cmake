# Project-wide helpers for declaring targets.

# Strict warnings on our own code only; third-party headers come in as SYSTEM includes.
# Warnings stop the build only with VISTREL_WERROR (the test command turns it on),
# so a newer compiler's new warnings do not break a packager's build.
option(VISTREL_WERROR "Treat compiler warnings as errors" OFF)
function(vistrel_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${VISTREL_WERROR}>:-Werror>)
endfunction()

# A GoogleTest executable run by CTest. LABELS tells the groups apart:
# "unit" runs anywhere, "gl" needs OSMesa, "gui" needs an X display (Xvfb).
# A gui test is skipped (exit code 77) without a display, and runs alone even
# under `ctest -j`: some click the real pointer, which would land in another
# test's window.
function(vistrel_add_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  vistrel_strict_warnings(${name})
  set(properties LABELS ${ARG_LABEL})
  if(ARG_LABEL STREQUAL "gui")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} vistrel_gui_test_main)
    list(APPEND properties SKIP_RETURN_CODE 77 RUN_SERIAL TRUE)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE
    VISTREL_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    VISTREL_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}/data"
    VISTREL_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  # Parameterised cases are named by their tables; the values themselves would only clutter the names.
  gtest_discover_tests(${name} NO_PRETTY_VALUES PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
endfunction()

# vistrel_library(<target> <alias> SOURCE_LISTS <file.cmake...> LINKS <libraries...>)
# One of the program's static libraries: its sources come from the listed
# files (each adds to the target), its headers are found from src/, and it
# links the layers below it publicly.
function(vistrel_library target alias)
  cmake_parse_arguments(ARG "" "" "SOURCE_LISTS;LINKS" ${ARGN})
  add_library(${target} STATIC)
  add_library(${alias} ALIAS ${target})
  foreach(list IN LISTS ARG_SOURCE_LISTS)
    include(${list})
  endforeach()
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  vistrel_strict_warnings(${target})
endfunction()
