# The library of a layer folder: engine/base -> engine_base, a top-level folder such as core ->
# eg_core.
function(eg_layer_library out folder)
  if(NOT folder MATCHES "/")
    set(${out} eg_${folder} PARENT_SCOPE)
  else()
    string(REPLACE "/" "_" lib "${folder}")
    set(${out} ${lib} PARENT_SCOPE)
  endif()
endfunction()

# Reads cmake/layers.txt: EG_LAYERS, the layer folders lowest first.
function(eg_read_layers)
  file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/layers.txt lines REGEX "^[^#]")
  set(layers "")
  foreach(l ${lines})
    string(STRIP "${l}" l)
    if(NOT l)
      continue()
    endif()
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${l}/CMakeLists.txt)
      message(FATAL_ERROR "cmake/layers.txt names ${l}, which has no CMakeLists.txt")
    endif()
    list(APPEND layers ${l})
  endforeach()
  set(EG_LAYERS ${layers} PARENT_SCOPE)
endfunction()

# Adds every layer folder in order; each library links the one below it (and so all below it).
# EG_TOP_LIBRARY names the highest one.
macro(eg_add_layers)
  eg_read_layers()
  set(EG_LAYER_BELOW "")
  set(EG_LAYER_RANK 0)
  foreach(_layer ${EG_LAYERS})
    eg_layer_library(_lib ${_layer})
    add_subdirectory(${_layer})
    set(EG_LAYER_BELOW ${_lib})
    math(EXPR EG_LAYER_RANK "${EG_LAYER_RANK} + 1")
  endforeach()
  set(EG_TOP_LIBRARY ${EG_LAYER_BELOW})
endmacro()

# The headers of the bottom libraries that most files read, parsed once per library or test program.
set(EG_CORE_PCH [["core/object.h"]] [["core/reflect.h"]] [["core/text.h"]])
set(EG_PLATFORM_PCH ${EG_CORE_PCH} [["platform/os/system.h"]] [["platform/gfx/gfx.h"]]
    [["platform/files/files.h"]])

# One static library per layer folder: the .cpp files of the folder itself (subfolders are layers
# of their own). It links the layer below it plus any DEPS (system libraries). PCH names the
# library's precompiled headers besides the standard ones (by default the platform's and the
# core's; a platform library below the drawing layer takes the core's).
function(eg_library name)
  cmake_parse_arguments(A "" "" "DEPS;PCH" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT A_PCH)
    set(A_PCH ${EG_PLATFORM_PCH})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  # The standard headers and the bottom libraries' main headers, parsed once per library: most
  # files read them, and parsing them was a good part of each file's build. A library of one file
  # would parse them twice.
  list(LENGTH srcs count)
  if(count GREATER 1)
    target_precompile_headers(${name} PRIVATE
      <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <functional> <map> <memory> <string>
      <utility> <vector> ${A_PCH})
  endif()
  target_link_libraries(${name} PUBLIC ${EG_LAYER_BELOW} ${A_DEPS})
  # The library's place in the library order, for what its files register (state records).
  target_compile_definitions(${name} PRIVATE EG_LAYER_RANK=${EG_LAYER_RANK})
endfunction()

# One GoogleTest executable: every .cpp directly in the folder (subfolders belong to other layers).
# Tests run from bin/ through cmake/test_env.sh: headless (offscreen video, dummy audio), with the
# test switch, and with death tests that start the executable afresh. EG_TEST_COMPILE_OPTIONS are
# added to the test programs' own files only (the sanitizer tree compiles them unoptimised: their
# code is thin, and optimising it under the sanitizers is most of that tree's build).
set(EG_TEST_COMPILE_OPTIONS "" CACHE STRING "Compile options of the test programs' own files")
function(eg_test name folder)
  cmake_parse_arguments(A "" "TIMEOUT;COST" "DEPS;PCH" ${ARGN})
  if(NOT A_PCH)
    set(A_PCH ${EG_PLATFORM_PCH})
  endif()
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_compile_options(${name} PRIVATE ${EG_TEST_COMPILE_OPTIONS})
  # The headers nearly every test file reads, parsed once per test program.
  target_precompile_headers(${name} PRIVATE
    <gtest/gtest.h> <gmock/gmock.h> <algorithm> <cmath> <cstdlib> <filesystem> <fstream> <functional>
    <map> <memory> <optional> <set> <string> <vector> ${A_PCH})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE EG_TEST_SOURCE_DIR="${folder}"
                                             EG_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # The environment goes through a launcher: test properties with list values do not survive the
  # discovery of the test names.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/cmake/test_env.sh)
  # COST puts a program's long tests first: a fresh tree has no timings of its own yet, and a long
  # test started last would run alone at the end.
  if(NOT A_COST)
    set(A_COST 0)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${EG_BIN_DIR}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES TIMEOUT ${A_TIMEOUT} COST ${A_COST})
endfunction()
