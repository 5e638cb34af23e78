# The Debian package: `cpack -G DEB` in a build folder, after the build.
set(CPACK_PACKAGE_NAME vistrel)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vistrel developers")
set(CPACK_PACKAGE_CONTACT "${VISTREL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and editor for X3D scenes embedded in web pages")
set(CPACK_PACKAGE_INSTALL_DIRECTORY vistrel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${VISTREL_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# libwexo_core.so and libwexo.so are the package's own, found beside the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS lib/vistrel)
# The long description; CPack puts the summary above it and formats the paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Vistrel shows the X3D scene that an X3DOM page (an HTML page with an x3d
element) embeds: the scene tree, an OpenGL canvas and a property grid in
which the selected node's properties can be edited.

The package also holds vistrel-inspect, which prints what the viewer makes
of a page, and vistrel-render, which draws a page's first view into a PNG
file without a display.")
include(CPack)
