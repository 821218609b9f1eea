# Shared build rules: warnings are errors in our own code.
function(jx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 at -O3 reports overlapping copies (-Wrestrict) inside std::string's operator+ with
  # a literal on the left, a false positive of that compiler (fixed in 13). Only there is the
  # warning off; the -O2 and debug builds keep it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Wno-restrict>)
  endif()
endfunction()

# jx_library(name [QT] SOURCES ... [LIBS ...]): a static library of ours.
function(jx_library name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  jx_warnings(${name})
endfunction()

# jx_gtest(name SOURCES ... LIBS ...): a GoogleTest binary registered with CTest.
function(jx_gtest name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} jx_test_support GTest::gtest GTest::gtest_main
    GTest::gmock)
  jx_warnings(${name})
  include(GoogleTest)
  # A test is listed under its own GoogleTest name: a table's cases are named by their
  # generator, never by the printed bytes of the case, which differ from build to build.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# jx_qtest(name SOURCES ... LIBS ...): a Qt Test binary run offscreen.
function(jx_qtest name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} jx_test_support Qt6::Test Qt6::Widgets)
  jx_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-home/config;XDG_DATA_HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}-home/data"
    TIMEOUT 300)
endfunction()

# jx_bench(name [QT] SOURCES ... LIBS ...): a Google Benchmark binary (not a test). QT: the
# benchmarks make widgets, and the entry point owns the application object.
function(jx_bench name)
  cmake_parse_arguments(A "QT" "" "SOURCES;LIBS" ${ARGN})
  if(A_QT)
    add_executable(${name} ${A_SOURCES} ${PROJECT_SOURCE_DIR}/bench/qtbenchmain.cpp)
    target_link_libraries(${name} PRIVATE ${A_LIBS} Qt6::Widgets benchmark::benchmark)
  else()
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE ${A_LIBS} benchmark::benchmark benchmark::benchmark_main)
  endif()
  target_link_libraries(${name} PRIVATE jx_test_support)
  jx_warnings(${name})
endfunction()

# jx_probe_bench(name PROBE probe DEFINE macro SOURCES ... PROBE_SOURCES ... PROBE_LIBS ...): a
# benchmark whose every iteration runs `probe`, a program of its own (bench/probe_run.h); the
# benchmark finds it under the macro.
function(jx_probe_bench name)
  cmake_parse_arguments(A "" "PROBE;DEFINE" "SOURCES;PROBE_SOURCES;PROBE_LIBS" ${ARGN})
  add_executable(${A_PROBE} ${A_PROBE_SOURCES})
  target_link_libraries(${A_PROBE} PRIVATE ${A_PROBE_LIBS} jx_test_support Qt6::Test
    benchmark::benchmark)
  jx_warnings(${A_PROBE})
  jx_bench(${name} SOURCES ${A_SOURCES})
  target_compile_definitions(${name} PRIVATE ${A_DEFINE}="$<TARGET_FILE:${A_PROBE}>")
  add_dependencies(${name} ${A_PROBE})
endfunction()

# jx_fuzz(name SOURCES ... LIBS ...): a libFuzzer target with AddressSanitizer and
# UndefinedBehaviorSanitizer, neither of which lets a run go on after a report.
function(jx_fuzz name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_LIBS} jx_test_support)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined
                         -fno-sanitize-recover=all)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined
                      -fno-sanitize-recover=all)
  jx_warnings(${name})
endfunction()
