# `cmake --graphviz=layers.dot <build>` draws the program's layers: the
# programs, their libraries and wexo's two halves, without tests and benchmarks.
set(GRAPHVIZ_GRAPH_NAME "Vistrel layers")
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS
    "_tests?$" "_bench$" "_fuzzer$" "_support$" "^vistrel_gui_" "^wexo_gui_" "^vistrel_close_window$"
    "^GTest::" "^benchmark::" "^EXPAT::" "^X11::" "^-" "^vistrel_icon_")
