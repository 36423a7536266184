# The program: the game scene's first level becomes a recording; a scene it cannot use exits 1 naming
# the file and writes nothing; a bad command line exits 2.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${TRAILREPLAY} 0 ${WORK}/level1.txt --idle=5 RESULT_VARIABLE rc ERROR_VARIABLE err
                TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the game scene's first level must make a recording: ${rc}\n${err}")
endif()
file(STRINGS ${WORK}/level1.txt lines)
list(GET lines 0 header)
list(GET lines 11 press)
if(NOT header STREQUAL "trailtown-input 1" OR NOT press MATCHES " hp$")
  message(FATAL_ERROR "not a recording that presses after the lead-in:\n${header}\n${press}")
endif()

file(WRITE ${WORK}/scenes/NoCamera.json "{\"objects\": []}")
execute_process(COMMAND ${TRAILREPLAY} 0 ${WORK}/none.txt --scene ${WORK}/scenes/NoCamera.json
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 1 OR NOT err MATCHES "NoCamera.json: no object tagged MainCamera" OR EXISTS ${WORK}/none.txt)
  message(FATAL_ERROR "a scene without a camera must exit 1, name the file and write nothing: ${rc} ${err}")
endif()

execute_process(COMMAND ${TRAILREPLAY} 0 RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "needs LEVEL and OUT")
  message(FATAL_ERROR "a missing file must exit 2 with a message: ${rc} ${err}")
endif()
