# The module as a package: `find_package(Tumbo)` gives the target Tumbo::tumbo, and pkg-config knows it as "tumbo". The
# header, the libraries and the packaged art go under the prefix.

include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TUMBO_PACKAGED_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/tumbo/packaged)
# Code that links the module knows where its art is.
target_compile_definitions(
  tumbo_module INTERFACE $<BUILD_INTERFACE:TUMBO_PACKAGED_DIR="${TUMBO_CONTENT_DIR}/packaged">
                         $<INSTALL_INTERFACE:TUMBO_PACKAGED_DIR="$<INSTALL_PREFIX>/${TUMBO_PACKAGED_INSTALL_DIR}">)

install(TARGETS tumbo_module ${TUMBO_LIBRARIES} EXPORT TumboTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(DIRECTORY include/tumbo DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
# The art is generated with the demo's recipes: `demo/content/generate.py build/content`.
install(DIRECTORY ${TUMBO_CONTENT_DIR}/packaged/ DESTINATION ${TUMBO_PACKAGED_INSTALL_DIR} OPTIONAL)

set(config_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Tumbo)
install(EXPORT TumboTargets NAMESPACE Tumbo:: DESTINATION ${config_dir})
configure_package_config_file(cmake/TumboConfig.cmake.in ${PROJECT_BINARY_DIR}/TumboConfig.cmake
                              INSTALL_DESTINATION ${config_dir} PATH_VARS TUMBO_PACKAGED_INSTALL_DIR)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TumboConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TumboConfig.cmake ${PROJECT_BINARY_DIR}/TumboConfigVersion.cmake
              cmake/library_dependencies.cmake DESTINATION ${config_dir})

# The file finds the prefix from where it lies, wherever the package is installed.
file(RELATIVE_PATH TUMBO_PC_PREFIX /${CMAKE_INSTALL_LIBDIR}/pkgconfig /)
string(REGEX REPLACE "/$" "" TUMBO_PC_PREFIX "${TUMBO_PC_PREFIX}")
# pkg-config links static libraries in the order given, each before what it uses.
list(TRANSFORM TUMBO_LIBRARIES PREPEND -l OUTPUT_VARIABLE TUMBO_PC_LIBS)
list(JOIN TUMBO_PC_LIBS " " TUMBO_PC_LIBS)
configure_file(cmake/tumbo.pc.in ${PROJECT_BINARY_DIR}/tumbo.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/tumbo.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
