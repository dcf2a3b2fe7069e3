# One static library per subsystem folder: every .cpp below the folder belongs to it.
# GROUP names the link group the library joins (engine or game): the subsystems call each other
# both ways, so a group is linked as one rescanned group.
function(eg_library name)
  cmake_parse_arguments(A "" "GROUP" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  if(NOT srcs)
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${empty} "// This subsystem has no code yet.\n")
    set(srcs ${empty})
  endif()
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  if(A_GROUP)
    set_property(GLOBAL APPEND PROPERTY EG_GROUP_${A_GROUP} ${name})
  endif()
endfunction()

# An interface target that links every library of a group as one rescanned link group.
function(eg_link_group target group)
  get_property(libs GLOBAL PROPERTY EG_GROUP_${group})
  add_library(${target} INTERFACE)
  if(libs)
    string(REPLACE ";" "," joined "${libs}")
    target_link_libraries(${target} INTERFACE "$<LINK_GROUP:RESCAN,${joined}>")
  endif()
  target_link_libraries(${target} INTERFACE eg_platform ${ARGN})
  target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
endfunction()

# Adds every subfolder that has a CMakeLists.txt of its own (subsystems appear as they are built).
macro(eg_add_present_subdirs)
  file(GLOB _eg_children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _eg_children)
  foreach(_c ${_eg_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_c} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_c}/CMakeLists.txt)
      add_subdirectory(${_c})
    endif()
  endforeach()
endmacro()

# One GoogleTest executable per subsystem: every .cpp in the test folder.
# Tests run headless (offscreen video, dummy audio) from bin/.
function(eg_test name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE EG_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}"
                                             EG_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${EG_BIN_DIR}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy;EG_TEST=1" TIMEOUT 300)
endfunction()
