# Common settings for every target of the project: warnings as errors, repo-root includes, sanitizers.
set(TRAILTOWN_WARNINGS -Wall -Wextra -Wpedantic -Werror)

option(TRAILTOWN_TSAN "Build with ThreadSanitizer (cannot be combined with TRAILTOWN_SANITIZE)" OFF)
if(TRAILTOWN_SANITIZE AND TRAILTOWN_TSAN)
  message(FATAL_ERROR "TRAILTOWN_SANITIZE and TRAILTOWN_TSAN exclude each other: use two build directories")
endif()
if(TRAILTOWN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TRAILTOWN_TSAN)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
# One value for every target: the checks change what some engine objects keep track of.
if(NOT TRAILTOWN_ASSERTS MATCHES "^(AUTO|ON|OFF)$")
  message(FATAL_ERROR "TRAILTOWN_ASSERTS is AUTO, ON or OFF, not '${TRAILTOWN_ASSERTS}'")
endif()
if(TRAILTOWN_ASSERTS STREQUAL "ON" OR (TRAILTOWN_ASSERTS STREQUAL "AUTO" AND (TRAILTOWN_SANITIZE OR TRAILTOWN_TSAN)))
  add_compile_definitions(TRAILTOWN_ASSERTS=1)
elseif(TRAILTOWN_ASSERTS STREQUAL "AUTO")
  add_compile_definitions($<$<CONFIG:Debug>:TRAILTOWN_ASSERTS=1>)
endif()
# Most of a build's time is test code, whose own speed hardly matters; the code under test keeps the
# build's -O level. The sanitizer builds compile the test programs without optimisation, the plain
# build at -O1 with line tables only (failures and backtraces keep file and line): about half the time
# of -O2 -g for a test file.
set(TRAILTOWN_TEST_COMPILE_OPTIONS -O1 -g1)
if(TRAILTOWN_SANITIZE OR TRAILTOWN_TSAN)
  set(TRAILTOWN_TEST_COMPILE_OPTIONS -O0)
endif()

function(trailtown_target target)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  else()
    target_compile_options(${target} PRIVATE ${TRAILTOWN_WARNINGS})
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
  endif()
endfunction()
