# The libraries the program opens when first used (libcurl, FFmpeg, SDL_mixer, SDL_ttf) are neither linked
# nor loaded by a headless start to the first frame; a run that plays sound and asks for its settings
# does load the mixer and libcurl, when it needs them. In the build that links them (RUNTIME_LIBRARIES
# off) every one of them is linked, and the same run plays sound and reaches libcurl.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(lazy "libcurl\\.so|libavformat\\.so|libavcodec\\.so|libswscale\\.so|libavutil\\.so|libSDL2_mixer|libSDL2_ttf")

execute_process(COMMAND ldd ${TRAILTOWN} RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd failed: ${rc}")
endif()
string(REGEX MATCHALL "(${lazy})[^ \n]*" linked "${out}")
list(REMOVE_DUPLICATES linked)

if(NOT RUNTIME_LIBRARIES)
  foreach(library libcurl libavformat libavcodec libswscale libavutil libSDL2_mixer libSDL2_ttf)
    if(NOT linked MATCHES "(^|;)${library}[.-]")
      message(FATAL_ERROR "${library} is not linked in the build that links it: ${linked}")
    endif()
  endforeach()
  # A refused address: the settings fetch then ends with libcurl's own words for it.
  execute_process(COMMAND ${TRAILTOWN} --headless --frames 30000 --seed 1 --data-dir ${WORK}/linked
                          --settings-url http://127.0.0.1:1
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "headless run of the linked build failed: ${rc} ${err}")
  endif()
  if(NOT "${out}${err}" MATCHES "audio: dummy driver")
    message(FATAL_ERROR "the headless run never opened its (silent) audio device")
  endif()
  if(NOT "${out}${err}" MATCHES "Failed to get app settings for [A-Za-z]+: Couldn't connect to server")
    message(FATAL_ERROR "the settings fetch never went through libcurl: ${out}${err}")
  endif()
  return()
endif()

if(linked)
  message(FATAL_ERROR "linked, so loaded at every start: ${linked}")
endif()

# The loader's own account of every file it maps (stderr), with the program's lines.
function(loaded_files frames data out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_DEBUG=files
                          ${TRAILTOWN} --headless --frames ${frames} --seed 1 --data-dir ${data}
                  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "headless run of ${frames} frames failed: ${rc}")
  endif()
  set(${out} "${err}" PARENT_SCOPE)
endfunction()

loaded_files(1 ${WORK}/first-frame first)
string(REGEX MATCHALL "file=(${lazy})[^ ]*" early "${first}")
if(early)
  message(FATAL_ERROR "loaded before the first frame was done: ${early}")
endif()

# Into the game, where sounds play and the settings are fetched. The fetch starts once the SDK's start,
# finished on another thread, reaches the main thread: enough frames to last a wall-clock while
# (unpaced, 420 frames are over in about 20 ms).
loaded_files(30000 ${WORK}/game game)
foreach(library libSDL2_mixer libcurl)
  if(NOT game MATCHES "file=${library}[^ ]* \\[0\\];  dynamically loaded by")
    message(FATAL_ERROR "${library} was never loaded in a run that needs it")
  endif()
endforeach()
if(NOT game MATCHES "audio: dummy driver")
  message(FATAL_ERROR "the headless run never opened its (silent) audio device")
endif()
