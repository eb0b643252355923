# Shared compile settings and the helpers every folder uses.

# Warnings for our own code only.
add_library(kiv_warnings INTERFACE)
target_compile_options(kiv_warnings INTERFACE -Wall -Wextra)

# Exact arithmetic where the algorithms ask for it: no fused multiply-add contraction.
add_compile_options(-ffp-contract=off)

if(KIV_FUZZ)
  # Coverage for libFuzzer in every source; only the harnesses link the fuzzer itself. exit()
  # may throw there, so that a harness ends one input where a program ends (fuzz/harness.cpp).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined
                      $<$<COMPILE_LANGUAGE:CXX>:-include${PROJECT_SOURCE_DIR}/fuzz/exit_unwinds.hpp>)
  add_link_options(-fsanitize=address,undefined)
elseif(KIV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# kiv_add_test(<name> SOURCES <files...> LIBS <targets...> [LABELS <labels...>] [TIMEOUT <s>])
# One GoogleTest program, registered as kiv_register_tests registers it.
function(kiv_add_test name)
  cmake_parse_arguments(T "" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main kiv_warnings)
  kiv_register_tests(${name} TIMEOUT "${T_TIMEOUT}" LABELS ${T_LABELS})
endfunction()

# kiv_register_tests(<program> [LABELS <labels...>] [TIMEOUT <s>] [TEST_FILTER <filter>]
#                    [RESOURCE_LOCK <lock>])
# Each test case of a GoogleTest program becomes a CTest test, discovered when CTest runs (so a
# test program that needs a display is never started at build time); tests find the programs of
# the tree through KIV_BUILD_DIR. The label `gui` marks a program whose tests start X servers:
# every such test waits for one of the private servers' slots in CTest's queue, where the wait
# does not count against its time limit (scripts/test.sh gives CTest the number of slots, and
# there a test that starts a server without that resource fails at once: testing/xvfb.cpp).
function(kiv_register_tests program)
  cmake_parse_arguments(T "" "TIMEOUT;TEST_FILTER;RESOURCE_LOCK" "LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  set(props TIMEOUT ${T_TIMEOUT}
            ENVIRONMENT "KIV_BUILD_DIR=${CMAKE_BINARY_DIR}")
  if(T_LABELS)
    list(APPEND props LABELS "${T_LABELS}")
  endif()
  if("gui" IN_LIST T_LABELS)
    list(APPEND props RESOURCE_GROUPS "xslots:1")
  endif()
  if(T_RESOURCE_LOCK)
    list(APPEND props RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
  set(filter)
  if(T_TEST_FILTER)
    set(filter TEST_FILTER "${T_TEST_FILTER}")
  endif()
  gtest_discover_tests(${program}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    ${filter}
    PROPERTIES ${props})
endfunction()

# kiv_test_programs(<test> <program>...)
# The programs of the tree that a test program starts, itself or through the program it drives:
# built before it, so that building the test alone and running it works. Added once every folder
# is configured; a program whose folder KIV_SUBDIRS leaves out is left out, and its tests fail.
function(kiv_test_programs test)
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
    CALL kiv_add_test_programs ${test} ${ARGN})")
endfunction()
function(kiv_add_test_programs test)
  foreach(program IN LISTS ARGN)
    if(TARGET ${program} OR NOT KIV_SUBDIRS)
      add_dependencies(${test} ${program})
    endif()
  endforeach()
endfunction()

# kiv_collect_programs(<out> <dir>)
# The programs of the toolset under <dir>: every executable except those built from a tests/
# folder's sources and those of the test harness, the benchmarks and the fuzzers, so that a new
# program is built by `programs` and installed without a list to keep.
function(kiv_collect_programs out dir)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "EXECUTABLE")
      continue()
    endif()
    get_target_property(sources ${t} SOURCES)
    set(of_tests FALSE)
    foreach(s IN LISTS sources)
      if(s MATCHES "(^|/)tests/")
        set(of_tests TRUE)
      endif()
    endforeach()
    if(NOT of_tests)
      list(APPEND found ${t})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${sub})
    if(rel MATCHES "^(testing|bench|fuzz)(/|$)")
      continue()
    endif()
    kiv_collect_programs(more ${sub})
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
