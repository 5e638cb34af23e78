# Pixel-art icons compiled at build time by vistrel_icon_compiler (tools/).

# vistrel_embed_icons(<target> <art files...>)
# Compiles each art file into a single-image icon file, embeds them all in one
# generated source with the exported pairs NAME_Bytes() / NAME_ByteCount(), and
# adds that source to <target>.
function(vistrel_embed_icons target)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_embedded_icons.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND vistrel_icon_compiler embed ${generated} ${ARGN}
    DEPENDS vistrel_icon_compiler ${ARGN}
    COMMENT "Embedding the icons of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${generated})
endfunction()

# vistrel_icon_file(<custom target> <output .ico> <art files...>)
# A custom target, not part of the default build, that writes one icon file
# holding every art file as one of its images (used for committed icon files).
function(vistrel_icon_file name output)
  add_custom_target(${name}
    COMMAND vistrel_icon_compiler ico ${output} ${ARGN}
    DEPENDS vistrel_icon_compiler ${ARGN}
    COMMENT "Writing ${output}"
    VERBATIM)
endfunction()
