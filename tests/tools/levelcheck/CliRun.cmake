# The checker's program: a broken scene exits 1 naming each broken level; a bad flag exits 2.
execute_process(COMMAND ${LEVELCHECK} --scene-file ${FIXTURES}/BrokenLevels.json
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 1)
  message(FATAL_ERROR "a broken scene must exit 1: ${rc}\n${out}\n${err}")
endif()
foreach(line "NoParking: crowd 1 \\(Blue\\) has no parking"
             "NoPaint: no paint point of colour Blue for crowd 1 \\(Blue\\)"
             "Unreachable: crowd 1 \\(Blue\\): its parking cannot be reached from its paint point")
  if(NOT err MATCHES "${line}")
    message(FATAL_ERROR "missing '${line}' in:\n${err}")
  endif()
endforeach()
if(NOT out MATCHES "\\[1/6\\] Fine \\(index 0\\): won in 1 attempt")
  message(FATAL_ERROR "no progress line for the good level:\n${out}")
endif()

execute_process(COMMAND ${LEVELCHECK} --levels 3-1 RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "--levels takes A-B with 1 <= A <= B")
  message(FATAL_ERROR "a bad range must exit 2 with a message: ${rc} ${err}")
endif()

# The generated levels share one level object, yet each is its own board to prove.
execute_process(COMMAND ${LEVELCHECK} --levels 41-43 RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT out MATCHES "\\[3/3\\] Gen43 \\(index 42\\): won")
  message(FATAL_ERROR "levels 41-43 must be three generated boards, all won: ${rc}\n${out}\n${err}")
endif()
