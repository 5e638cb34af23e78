# String and path utilities.
target_sources(vistrel_wrapper PRIVATE)
