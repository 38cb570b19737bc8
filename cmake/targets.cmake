# How a folder becomes a library or a test program.

set(TUMBO_CONTENT_DIR ${PROJECT_SOURCE_DIR}/build/content)

# Without CMake's extra -include of an absolute path, which would keep checkouts from sharing the cache.
set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -Xclang -include-pch -Xclang <PCH_FILE>)

# Precompiles library headers once, as the target `name`, for other targets to reuse.
function(tumbo_precompile name)
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
  target_precompile_headers(${name} PRIVATE ${ARGN})
  # The precompiled file holds its own path, so the cache leaves it alone and knows it by what went into it.
  set_target_properties(${name} PROPERTIES CXX_COMPILER_LAUNCHER "")
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${name}.dir/cmake_pch.hxx.pch.sum
       CONTENT "${ARGN} ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_COMPILER_VERSION} ${fmt_VERSION} ${gtest_VERSION}")
endfunction()

set(common_headers
    <algorithm> <array> <charconv> <chrono> <cmath> <coroutine> <cstdint> <deque> <filesystem> <functional> <map>
    <memory> <optional> <ranges> <set> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <fmt/format.h> <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/common.hpp> <glm/geometric.hpp>
    <glm/trigonometric.hpp>)
tumbo_precompile(common_pch ${common_headers})
if(TUMBO_BUILD_TESTS)
  tumbo_precompile(test_pch ${common_headers} <fstream> <thread> <gmock/gmock.h> <gtest/gtest.h>)
  target_link_libraries(test_pch PRIVATE PkgConfig::gtest)
endif()

# A static library of every source file under `folder`. The remaining arguments go to target_link_libraries.
function(tumbo_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    set(sources ${PROJECT_BINARY_DIR}/common_pch.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>
                                            $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>)
  target_link_libraries(${name} ${ARGN})
  target_precompile_headers(${name} REUSE_FROM common_pch)
  set_target_properties(${name} PROPERTIES OPTIMIZE_DEPENDENCIES ON)
endfunction()

# A GoogleTest program of every source file under `folder`, linked with the remaining arguments.
function(tumbo_tests name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARGN} gtest_main PkgConfig::gtest)
  target_precompile_headers(${name} REUSE_FROM test_pch)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES PROPERTIES TIMEOUT 600)
endfunction()
