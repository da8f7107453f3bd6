# Shared compile settings for every target of this project.

# Floating-point results must not depend on the compiler contracting a*b+c into one
# fused operation: the geometry and the game rules fix the order of float operations.
set(ZEM_COMMON_FLAGS -Wall -Wextra -ffp-contract=off -fno-fast-math)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
  list(APPEND ZEM_COMMON_FLAGS -mfpmath=sse)
endif()
# GCC 12 reports std::string concatenation in optimised builds as an overlapping memcpy
# (a known false positive of -Wrestrict); it says nothing about our code.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND ZEM_COMMON_FLAGS -Wno-restrict)
endif()
if(ZEM_WERROR)
  list(APPEND ZEM_COMMON_FLAGS -Werror)
endif()

if(ZEM_SANITIZE)
  set(ZEM_SANITIZER_FLAGS -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
endif()

# zem_target_defaults(<target>): warnings, float rules and sanitizers.
function(zem_target_defaults target)
  target_compile_options(${target} PRIVATE ${ZEM_COMMON_FLAGS} ${ZEM_SANITIZER_FLAGS})
  if(ZEM_SANITIZE)
    target_link_options(${target} PRIVATE ${ZEM_SANITIZER_FLAGS})
  endif()
endfunction()

# zem_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...]): one library of a layer.
# Sources are listed explicitly; the include root is the project root, so includes read
# "engine/core/SceneObject.h".
function(zem_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  zem_target_defaults(${name})
endfunction()

# zem_test(<name> SOURCES ... DEPS ...): one GoogleTest executable registered with CTest.
function(zem_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  zem_target_defaults(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 120)
endfunction()

# zem_bench(<name> SOURCES ... DEPS ...): one Google Benchmark executable.
function(zem_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  zem_target_defaults(${name})
endfunction()

# zem_folder_selected(<path relative to the project root> <out var>): honours ZEM_ONLY.
function(zem_folder_selected path out)
  if(NOT ZEM_ONLY)
    set(${out} TRUE PARENT_SCOPE)
    return()
  endif()
  foreach(prefix ${ZEM_ONLY})
    string(FIND "${path}" "${prefix}" at)
    string(FIND "${prefix}" "${path}" back)
    if(at EQUAL 0 OR back EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# zem_add_leaf_folders(<top>): adds every leaf folder below the current one that has a
# CMakeLists.txt (tests/, bench/ and app/ use it).
function(zem_add_leaf_folders top)
  file(GLOB_RECURSE lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS */CMakeLists.txt)
  list(SORT lists)
  foreach(list_file ${lists})
    get_filename_component(dir ${list_file} DIRECTORY)
    zem_folder_selected(${top}/${dir} selected)
    if(selected)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
