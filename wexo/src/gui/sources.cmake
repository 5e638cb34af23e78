target_sources(wexo PRIVATE)
