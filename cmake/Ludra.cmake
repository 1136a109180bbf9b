# Helpers shared by every area of the project.

# Warnings are errors on the project's own code only.
# In a unity build GCC's -Wsubobject-linkage fires on every class that uses a type of an anonymous
# namespace (a test's fixture, a coroutine frame), since the combined source includes the file that
# defines it: harmless there, and off.
function(ludra_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(LUDRA_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Precompiled headers: the standard library (and for tests GoogleTest) is parsed
# once per build instead of once per source. Two owners, since a library's code is compiled
# position-independent (-fPIC) and a program's as -fPIE, and a precompiled header is only used
# with the options it was made with (-Winvalid-pch, an error under -Werror, says so at once).
set(LUDRA_PCH_HEADERS
  <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <deque>
  <filesystem> <fstream> <functional> <iostream> <limits> <map> <memory> <mutex> <optional> <set>
  <sstream> <stdexcept> <string> <string_view> <thread> <tuple> <type_traits> <unordered_map>
  <unordered_set> <utility> <variant> <vector>)
# (Boost.JSON stays out: its targets define macros that the other sources do not, and a
# precompiled header is refused where a macro it was made with is missing.)
# A test program's own code (the cases, their fixtures) is compiled at -O1 in the default preset,
# the libraries it tests at -O2 as before: -O1 takes about 30% less time on a batch of test sources
# and keeps its object as small (-O0, barely faster, nearly doubles it). Its precompiled header's
# owner is made the same way (-O1 and -O2 define the same macros, so either header would fit).
function(ludra_test_optimization target)
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo>:-O1>)
endfunction()

function(ludra_pch_owners)
  if(NOT LUDRA_PCH)
    return()
  endif()
  file(WRITE ${PROJECT_BINARY_DIR}/pch/pch.cpp "// owns the libraries' precompiled header\n")
  add_library(ludra_pch_lib OBJECT ${PROJECT_BINARY_DIR}/pch/pch.cpp)
  target_precompile_headers(ludra_pch_lib PRIVATE ${LUDRA_PCH_HEADERS})
  ludra_warnings(ludra_pch_lib)
  target_compile_options(ludra_pch_lib PRIVATE ${LUDRA_PCH_QUIET})
  if(LUDRA_TESTS)
    file(WRITE ${PROJECT_BINARY_DIR}/pch/pch_main.cpp "int main() { return 0; }\n")
    add_executable(ludra_pch_test ${PROJECT_BINARY_DIR}/pch/pch_main.cpp)
    target_link_libraries(ludra_pch_test PRIVATE GTest::gtest GTest::gmock)
    target_precompile_headers(ludra_pch_test PRIVATE ${LUDRA_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    ludra_warnings(ludra_pch_test)
    ludra_test_optimization(ludra_pch_test)
    target_compile_options(ludra_pch_test PRIVATE ${LUDRA_PCH_QUIET})
  endif()
endfunction()
# GCC 12 does not carry the system-header status of precompiled standard headers into its late
# diagnostics, so its known false alarms inside std::string's inlined copies (-Warray-bounds,
# -Wstringop-overflow and their kin, which the plain include path keeps quiet) would fail the build
# under -Werror. Those sources drop these warnings; the sanitizer build still checks every access at
# run time.
set(LUDRA_PCH_QUIET -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread -Wno-restrict)
function(ludra_use_pch target owner)
  if(LUDRA_PCH AND TARGET ${owner})
    target_precompile_headers(${target} REUSE_FROM ${owner})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE ${LUDRA_PCH_QUIET})
    endif()
  endif()
endfunction()

# ludra_library(NAME SOURCES ... DEPS ...): one area = one library target. Static in the release
# and fuzz builds; shared where the tests link it (LUDRA_SHARED_LIBS), so that each of the many test
# programs links every library once instead of carrying its own copy of the code.
function(ludra_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} ${LUDRA_LIBRARY_TYPE} ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    ludra_warnings(${name})
    ludra_use_pch(${name} ludra_pch_lib)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# ludra_test(NAME SOURCES ... DEPS ...): a GoogleTest executable whose cases CTest discovers.
function(ludra_test name)
  if(NOT LUDRA_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PROPERTIES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} ludra_testmain GTest::gtest GTest::gmock)
  ludra_warnings(${name})
  ludra_test_optimization(${name})
  ludra_use_pch(${name} ludra_pch_test)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES RESOURCE_GROUPS cpus:1 ${ARG_PROPERTIES})
endfunction()

# CTest's jobs and what a test holds: a test that computes holds one of the `cpus` (as many as the
# machine has processors), a run test one of the `plays` (below). scripts/test-resources writes the
# resource file CTest reads them from and the number of jobs that lets both run side by side;
# without that file CTest ignores the groups and runs its jobs as before. A directory's own `add_test` tests hold a
# processor once it calls this at its end (a test that already names its groups keeps them).
function(ludra_tests_hold_cpus)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    get_test_property(${test} RESOURCE_GROUPS groups)
    if(NOT groups)
      set_tests_properties(${test} PROPERTIES RESOURCE_GROUPS cpus:1)
    endif()
  endforeach()
endfunction()

# ludra_run_test_properties(TEST RUNS COST [PROCESSES]): a test that plays `ludra` end to end. It
# may take RUNS times one run's bound (LUDRA_RUN_TIMEOUT, handed to its script), and its COST makes
# CTest start it before the many short tests, so that the long roads do not all begin at the end
# of a stage. It counts as PROCESSES (2: a server and the client) of CTest's parallel jobs: under
# the sanitizers a client holds up to 1 GB and its server a few hundred MB, and fifteen roads at
# once came near the memory of the machine. Without the sanitizers the pair holds about 0.12 GB and mostly waits
# for the next frame (a few per cent of a core): it counts as one job. It holds one of the `plays`,
# not a processor, so that the runs that play in real time, and mostly wait, play beside the tests
# that compute instead of leaving the processors idle (scripts/test-resources sizes the two; a fast
# run, below, holds processors as well).
function(ludra_run_test_properties test runs cost)
  set(processes 2)
  if(ARGC GREATER 3)
    set(processes ${ARGV3})
  endif()
  if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=address")
    set(processes 1)
  endif()
  math(EXPR limit "${LUDRA_RUN_TIMEOUT} * ${runs}")
  set_tests_properties(${test} PROPERTIES TIMEOUT ${limit} COST ${cost} PROCESSORS ${processes}
    RESOURCE_GROUPS plays:1 ENVIRONMENT "LUDRA_RUN_TIMEOUT=${LUDRA_RUN_TIMEOUT}")
endfunction()

# ludra_fast_run_test(TEST): a run test (above) whose script steps its clients' frames at once
# (`ludra --fast-frames`, LUDRA_FAST_FRAMES=1 to the script) where real pacing is not what it
# checks. Such a client keeps a processor busy, so the test holds one of the `cpus` as well as its
# play: without it twenty spinning clients on eight cores starved each other and their servers.
# The guild's and the co-op's pairs hold one too, not two: CTest starts a test that needs two
# slots of a resource only when both are free at once, so they waited for the very end of a stage.
function(ludra_fast_run_test test)
  set_property(TEST ${test} PROPERTY RESOURCE_GROUPS "cpus:1,plays:1")
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "LUDRA_FAST_FRAMES=1")
endfunction()

# ludra_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program; built, never run as a test.
function(ludra_bench name)
  if(NOT LUDRA_BENCH)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  ludra_warnings(${name})
endfunction()

# Generated sources (record headers, the end-point table) live here, never in the source tree.
set(LUDRA_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)

# Makes the generated files part of a target's build and puts the generated root on its
# include path.
function(_ludra_attach_generated target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    string(MD5 tag "${ARGN}")
    string(SUBSTRING ${tag} 0 8 tag)
    add_custom_target(${target}_gen_${tag} DEPENDS ${ARGN})
    add_dependencies(${target} ${target}_gen_${tag})
    target_include_directories(${target} INTERFACE ${LUDRA_GENERATED_DIR})
  else()
    target_sources(${target} PRIVATE ${ARGN})
    target_include_directories(${target} PUBLIC ${LUDRA_GENERATED_DIR})
  endif()
endfunction()

# ludra_records(<target> <schema>...): one header per schema file (docs/records.md). The schema
# client/x/y.records becomes the header client/x/y.records.h under the generated root; it is
# regenerated when the generator, the schema or a schema it imports changes. A target with sources
# also compiles client/x/y.records.cpp, the one copy of the records' JSON serialisers: the macro
# LUDRA_RECORDS_<TARGET> (defined for the target and whatever links it) makes the header declare
# them `extern template`, so no other source instantiates them again.
function(ludra_records target)
  get_target_property(type ${target} TYPE)
  set(instantiate)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    string(TOUPPER "LUDRA_RECORDS_${target}" macro)
    string(MAKE_C_IDENTIFIER ${macro} macro)
    set(instantiate --instantiate ${macro})
    target_compile_definitions(${target} PUBLIC ${macro})
  endif()
  set(outs)
  foreach(schema ${ARGN})
    get_filename_component(abs ${schema} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    set(out ${LUDRA_GENERATED_DIR}/${rel}.h)
    set(cpp)
    if(instantiate)
      set(cpp ${LUDRA_GENERATED_DIR}/${rel}.cpp)
    endif()
    add_custom_command(OUTPUT ${out} ${cpp}
      COMMAND ludra-recordgen --root ${PROJECT_SOURCE_DIR} --out-dir ${LUDRA_GENERATED_DIR}
              ${instantiate} --depfile ${out}.d ${rel}
      DEPENDS ${abs} ludra-recordgen
      DEPFILE ${out}.d
      COMMENT "Generating records ${rel}.h"
      VERBATIM)
    list(APPEND outs ${out} ${cpp})
  endforeach()
  _ludra_attach_generated(${target} ${outs})
endfunction()

# ludra_endpoint_table(<target> <header path> <schema>...): the header (path under the
# generated root) listing every request of the schemas: ForEachEndpoint and kEndpointCount.
# The schemas' own headers come from ludra_records.
function(ludra_endpoint_table target header)
  set(rels)
  set(deps)
  foreach(schema ${ARGN})
    get_filename_component(abs ${schema} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
    list(APPEND rels ${rel})
    list(APPEND deps ${abs})
  endforeach()
  set(out ${LUDRA_GENERATED_DIR}/${header})
  add_custom_command(OUTPUT ${out}
    COMMAND ludra-recordgen --root ${PROJECT_SOURCE_DIR} --endpoints ${out} --depfile ${out}.d ${rels}
    DEPENDS ${deps} ludra-recordgen
    DEPFILE ${out}.d
    COMMENT "Generating end-point table ${header}"
    VERBATIM)
  _ludra_attach_generated(${target} ${out})
endfunction()
