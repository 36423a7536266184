# The browser build's third-party libraries: scripts/web/deps.sh's prefix (TRAILTOWN_WEB_DEPS) under the
# desktop's target names, the header-only ones from the machine's Debian packages, and emscripten's own
# OpenGL ES. No libcurl, FFmpeg, cpp-httplib, GoogleTest or benchmark: nothing built here uses them.
set(TRAILTOWN_WEB_DEPS "" CACHE PATH "The prefix scripts/web/deps.sh prints")
if(NOT TRAILTOWN_WEB_DEPS OR NOT EXISTS "${TRAILTOWN_WEB_DEPS}/web-deps.cmake")
  message(FATAL_ERROR "TRAILTOWN_WEB_DEPS must name the prefix scripts/web/deps.sh prints "
                      "(got '${TRAILTOWN_WEB_DEPS}')")
endif()
include("${TRAILTOWN_WEB_DEPS}/web-deps.cmake")

# Header-only libraries, each alone in a folder of the build: /usr/include itself must stay off
# emscripten's search path (the host's libc headers would shadow its own).
set(_header_root "${PROJECT_BINARY_DIR}/web-headers")
function(_trailtown_web_headers target)
  string(MAKE_C_IDENTIFIER "${target}" folder)
  set(folder "${_header_root}/${folder}")
  file(MAKE_DIRECTORY "${folder}")
  foreach(entry IN LISTS ARGN)
    if(NOT EXISTS "/usr/include/${entry}")
      message(FATAL_ERROR "/usr/include/${entry} is missing: run scripts/setup.sh")
    endif()
    get_filename_component(name "${entry}" NAME)
    file(CREATE_LINK "/usr/include/${entry}" "${folder}/${name}" SYMBOLIC)
  endforeach()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${folder}")
endfunction()
_trailtown_web_headers(nlohmann_json::nlohmann_json nlohmann)
_trailtown_web_headers(trailtown_web_stb stb/stb_image.h stb/stb_image_write.h)
# Debian's libstb is a shared library of the same headers: here one file of this build compiles them.
file(WRITE "${_header_root}/stb.c" "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(trailtown_web_stb_code STATIC "${_header_root}/stb.c")
target_link_libraries(trailtown_web_stb_code PRIVATE trailtown_web_stb)
set_property(TARGET trailtown_web_stb APPEND PROPERTY INTERFACE_LINK_LIBRARIES trailtown_web_stb_code)
add_library(PkgConfig::STB ALIAS trailtown_web_stb)
add_library(trailtown_fast_float ALIAS trailtown_web_fast_float)

# The browser's GL is emscripten's (GLES3/gl3.h, WebGL 2 underneath); no loader.
add_library(trailtown_web_gl INTERFACE)
add_library(PkgConfig::EPOXY ALIAS trailtown_web_gl)

# No threads in this build (TRAILTOWN_THREADS is off): the targets that name them link nothing for it.
add_library(trailtown_web_threads INTERFACE)
add_library(Threads::Threads ALIAS trailtown_web_threads)

add_library(trailtown_bullet INTERFACE)
target_include_directories(trailtown_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
target_link_libraries(trailtown_bullet INTERFACE ${BULLET_LIBRARIES})

add_compile_definitions(TRAILTOWN_LINKED_LIBRARIES)
foreach(pair "trailtown_mixer_headers;SDL2_mixer::SDL2_mixer" "trailtown_ttf_headers;SDL2_ttf::SDL2_ttf")
  list(GET pair 0 name)
  list(GET pair 1 imported)
  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${imported})
endforeach()
