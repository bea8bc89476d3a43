# Shared build helpers. Every module folder with a CMakeLists.txt is picked up by
# hollowoak_add_subdirectories, so adding a module never edits a shared list.

set(HOLLOWOAK_WARNINGS -Wall -Wextra)

# Adds every direct subfolder of DIR that has a CMakeLists.txt, in name order.
function(hollowoak_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/${dir}
       ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/${child}/CMakeLists.txt)
      add_subdirectory(${dir}/${child})
    endif()
  endforeach()
endfunction()

# hollowoak_module(NAME SOURCES ... DEPS ...): one static library of a layer.
# Headers are included as "engine/core/GameObject.h" from the repository root.
function(hollowoak_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${HOLLOWOAK_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# hollowoak_test(NAME [GL] SOURCES ... DEPS ...): one GoogleTest program, each case its own
# CTest test. GL marks a program that opens OpenGL contexts: Mesa's software driver leaks a
# few allocations and is unloaded before LeakSanitizer looks, so those leaks have no name to
# suppress them by; such programs run without the leak check (AddressSanitizer's other checks
# stay on).
# The test properties of such a program, also for tests added by hand (under xvfb-run).
set(HOLLOWOAK_GL_TEST_PROPERTIES
    ENVIRONMENT "SDL_AUDIODRIVER=dummy" ENVIRONMENT_MODIFICATION "LSAN_OPTIONS=set:detect_leaks=0")
function(hollowoak_test name)
  cmake_parse_arguments(ARG "GL" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${HOLLOWOAK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE HOLLOWOAK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  set(properties ENVIRONMENT "SDL_AUDIODRIVER=dummy")
  if(ARG_GL)
    set(properties ${HOLLOWOAK_GL_TEST_PROPERTIES})
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# hollowoak_bench(NAME SOURCES ... DEPS ...): one Google Benchmark program.
function(hollowoak_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${HOLLOWOAK_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()
