# Third-party libraries, all from Debian packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(CURL REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(STB IMPORTED_TARGET stb)
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libavutil)

find_package(Bullet REQUIRED)
if(NOT TARGET trailtown_bullet)
  add_library(trailtown_bullet INTERFACE)
  target_include_directories(trailtown_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(trailtown_bullet INTERFACE ${BULLET_LIBRARIES})
endif()

if(TRAILTOWN_TESTS)
  find_package(GTest CONFIG REQUIRED)
  include(GoogleTest)
endif()
if(TRAILTOWN_BENCH)
  find_package(benchmark CONFIG REQUIRED)
endif()

# Libraries the program opens itself when first used (engine/core/SharedLibrary.h) rather than links: only
# their headers, so they are not loaded at start. Their users keep a table of the functions they call.
# With TRAILTOWN_RUNTIME_LIBRARIES off (targets with no dlopen: the browser, iOS) the same targets link the
# libraries, and every file sees TRAILTOWN_LINKED_LIBRARIES: the tables take the linked functions.
if(NOT TRAILTOWN_RUNTIME_LIBRARIES)
  add_compile_definitions(TRAILTOWN_LINKED_LIBRARIES)
endif()
function(trailtown_headers_of name imported)
  if(NOT TARGET ${name})
    add_library(${name} INTERFACE)
    if(TRAILTOWN_RUNTIME_LIBRARIES)
      target_include_directories(${name} SYSTEM INTERFACE
                                 $<TARGET_PROPERTY:${imported},INTERFACE_INCLUDE_DIRECTORIES>)
      target_compile_definitions(${name} INTERFACE $<TARGET_PROPERTY:${imported},INTERFACE_COMPILE_DEFINITIONS>)
    else()
      target_link_libraries(${name} INTERFACE ${imported})
    endif()
  endif()
endfunction()
trailtown_headers_of(trailtown_curl_headers CURL::libcurl)
trailtown_headers_of(trailtown_ffmpeg_headers PkgConfig::FFMPEG)
trailtown_headers_of(trailtown_mixer_headers SDL2_mixer::SDL2_mixer)
trailtown_headers_of(trailtown_ttf_headers SDL2_ttf::SDL2_ttf)

# fast_float (Debian's libfast-float-dev, installed by scripts/web/setup.sh) when present: engine/text's
# float conversions for libraries without them are then built here too, and tested against std's.
find_path(TRAILTOWN_FAST_FLOAT_INCLUDE fast_float/fast_float.h)
if(TRAILTOWN_FAST_FLOAT_INCLUDE AND NOT TARGET trailtown_fast_float)
  add_library(trailtown_fast_float INTERFACE IMPORTED)
  set_target_properties(trailtown_fast_float PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${TRAILTOWN_FAST_FLOAT_INCLUDE}")
endif()
