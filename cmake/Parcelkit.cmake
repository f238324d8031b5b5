# Helpers shared by every CMakeLists.txt of the project.
#
# Two trees are built from the same sources:
#   - the Win32 tree (cross compiler, PK_WIN32 ON): the real program and tests run under Wine;
#   - the native tree (clang, AddressSanitizer + UBSan): platform-free code, its tests and fuzzers.
#
# A subsystem folder lists its sources once with pk_library(); sources under WIN32 are
# only compiled in the Win32 tree.

# The released Win32 program is the stub of every installer it makes, downloaded with every
# product: its code is compiled for size, every function and datum in a section of its own so
# that the link (--gc-sections) drops what nothing reaches. The sources whose loops move every
# byte of a creation or an installation (deflate, inflate, the container's copy loops) stay
# compiled for speed.
if(PK_WIN32 AND CMAKE_BUILD_TYPE STREQUAL "Release")
  add_compile_options(-Os -ffunction-sections -fdata-sections)
  set(PK_SPEED_SOURCES ParallelDeflate.cpp GzipArchiveWriter.cpp ContainerReader.cpp Archive.cpp
      FileCompressor.cpp StreamCopy.cpp)
endif()

# pk_library(<name> [PORTABLE src...] [WIN32 src...] [DEPS target...] [SYSTEM_LIBS lib...])
function(pk_library name)
  cmake_parse_arguments(A "" "" "PORTABLE;WIN32;DEPS;SYSTEM_LIBS" ${ARGN})
  set(srcs ${A_PORTABLE})
  if(PK_WIN32)
    list(APPEND srcs ${A_WIN32})
  endif()
  foreach(src ${srcs})
    if(src IN_LIST PK_SPEED_SOURCES)
      set_source_files_properties(${src} PROPERTIES COMPILE_OPTIONS -O2)
    endif()
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC pk_options ${A_DEPS})
    if(PK_WIN32 AND A_SYSTEM_LIBS)
      target_link_libraries(${name} PUBLIC ${A_SYSTEM_LIBS})
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE pk_options ${A_DEPS})
  endif()
endfunction()

# Internal: one GoogleTest executable and its ctest entry.
function(_pk_test_executable name)
  cmake_parse_arguments(A "OWN_MAIN" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE pk_options ${A_DEPS})
  if(A_OWN_MAIN)
    target_link_libraries(${name} PRIVATE gtest)
  else()
    target_link_libraries(${name} PRIVATE gtest_main)
  endif()
  target_compile_definitions(${name} PRIVATE PK_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
endfunction()

# pk_native_test(<name> SOURCES ... [DEPS ...] [ARGS ...] [TIMEOUT s])
# A test of platform-free code, built and run in the native (sanitizer) tree only.
function(pk_native_test name)
  if(PK_WIN32)
    return()
  endif()
  cmake_parse_arguments(A "OWN_MAIN" "TIMEOUT" "SOURCES;DEPS;ARGS" ${ARGN})
  set(main)
  if(A_OWN_MAIN)
    set(main OWN_MAIN)
  endif()
  _pk_test_executable(${name} ${main} SOURCES ${A_SOURCES} DEPS ${A_DEPS})
  add_test(NAME ${name} COMMAND ${name} ${A_ARGS})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT ${A_TIMEOUT} LABELS native)
endfunction()

# pk_wine_test(<name> SOURCES ... [DEPS ...] [ARGS ...] [GUI] [SERIAL] [OWN_MAIN] [TIMEOUT s])
# A Win32 test, built in the Win32 tree and run under Wine in the run's own prefix.
# GUI: the test makes windows (an Xvfb display is always there; the label marks it).
# SERIAL: the test needs the desktop to itself (no other test runs beside it).
# Arguments that are absolute Unix paths reach the program as Z:\ paths.
function(pk_wine_test name)
  if(NOT PK_WIN32)
    return()
  endif()
  cmake_parse_arguments(A "GUI;SERIAL;OWN_MAIN" "TIMEOUT" "SOURCES;DEPS;ARGS" ${ARGN})
  set(main)
  if(A_OWN_MAIN)
    set(main OWN_MAIN)
  endif()
  _pk_test_executable(${name} ${main} SOURCES ${A_SOURCES} DEPS ${A_DEPS})
  add_test(NAME ${name} COMMAND ${name} ${A_ARGS})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 180)
  endif()
  set(labels wine)
  if(A_GUI)
    list(APPEND labels gui)
  endif()
  set_tests_properties(${name} PROPERTIES
    TIMEOUT ${A_TIMEOUT}
    LABELS "${labels}"
    FIXTURES_REQUIRED wine
    ENVIRONMENT "PK_WINE_DIR=${PK_WINE_DIR}")
  if(A_SERIAL)
    set_tests_properties(${name} PROPERTIES RUN_SERIAL ON)
  endif()
endfunction()

# pk_portable_test(<name> SOURCES ... [DEPS ...]): platform-free test run in both trees,
# natively under the sanitizers and as a 32-bit Windows program under Wine.
function(pk_portable_test name)
  if(PK_WIN32)
    pk_wine_test(${name} ${ARGN})
  else()
    pk_native_test(${name} ${ARGN})
  endif()
endfunction()

# pk_fuzzer(<name> SOURCES ... [DEPS ...] [SEEDS dir] [SEED_FIXTURE fixture])
# A libFuzzer target (native clang tree only). ctest runs it for PK_FUZZ_SECONDS on a copy
# of its seed corpus and fails on any crash, leak, hang, or sanitizer report.
function(pk_fuzzer name)
  if(PK_WIN32 OR NOT PK_FUZZING)
    return()
  endif()
  cmake_parse_arguments(A "" "SEEDS;SEED_FIXTURE" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE pk_options ${A_DEPS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set(corpus ${CMAKE_CURRENT_BINARY_DIR}/${name}.corpus)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=1
      ${PROJECT_SOURCE_DIR}/scripts/fuzz-run $<TARGET_FILE:${name}> ${corpus} ${PK_FUZZ_SECONDS} ${A_SEEDS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz TIMEOUT 600)
  if(A_SEED_FIXTURE)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED ${A_SEED_FIXTURE})
  endif()
endfunction()
