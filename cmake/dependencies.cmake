# Third-party libraries, all from packages.txt. The module's own are in library_dependencies.cmake, which its installed
# package reads too; the stand-in services and the tests need two more.

find_package(PkgConfig REQUIRED)
include(${CMAKE_CURRENT_LIST_DIR}/library_dependencies.cmake)
# FFmpeg and the camera's device layer are opened at run time: only their headers are wanted, to build.
pkg_check_modules(ffmpeg REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswresample libswscale)
pkg_check_modules(avdevice REQUIRED IMPORTED_TARGET libavdevice)
if(TUMBO_BUILD_DEMO OR TUMBO_BUILD_TESTS)
  pkg_check_modules(httplib REQUIRED IMPORTED_TARGET cpp-httplib)
endif()
if(TUMBO_BUILD_TESTS)
  pkg_check_modules(gtest REQUIRED IMPORTED_TARGET gmock gtest)
endif()
