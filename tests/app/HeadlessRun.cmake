# Runs the program headless: help, a bad flag, a bounded run, and a record/replay round trip.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${TRAILTOWN} --help RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "--headless" OR NOT out MATCHES "--window WxH")
  message(FATAL_ERROR "--help failed: ${rc} ${out}")
endif()

execute_process(COMMAND ${TRAILTOWN} --bogus RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "unknown option '--bogus'")
  message(FATAL_ERROR "a bad flag must exit 2 with a message: ${rc} ${err}")
endif()
# Bad values too, the scene's name among them, before any window or scene is made.
foreach(bad "--scene;NoSuch;no scene named 'NoSuch' \\(scenes: " "--window;720;--window takes WxH")
  list(GET bad 0 1 args)
  list(GET bad 2 expected)
  execute_process(COMMAND ${TRAILTOWN} --headless ${args} --data-dir ${WORK}/bad-data
                  RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 2 OR NOT err MATCHES "^trailtown: ${expected}.*\nTry 'trailtown --help'.\n$")
    message(FATAL_ERROR "${args} must exit 2 with a one-line message and the hint: ${rc} ${err}")
  endif()
  if(EXISTS ${WORK}/bad-data)
    message(FATAL_ERROR "${args} made the data folder before it was refused")
  endif()
endforeach()

execute_process(COMMAND ${TRAILTOWN} --headless --frames 30 --data-dir ${WORK}/data --log-file ${WORK}/log.txt
                        --record ${WORK}/input.txt --seed 1
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run failed: ${rc} ${err}")
endif()
file(STRINGS ${WORK}/input.txt lines)
list(LENGTH lines n)
if(NOT n EQUAL 31)
  message(FATAL_ERROR "expected a header and 30 recorded frames, got ${n} lines")
endif()

execute_process(COMMAND ${TRAILTOWN} --headless --replay ${WORK}/input.txt --data-dir ${WORK}/data --seed 1
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "replay failed: ${rc} ${err}")
endif()

# A recording made in a small picture (the default window on a small screen) replays in the default one:
# the bot wins level 1 at 360x640 and its recorded finger must win it again at 720x1280.
file(REMOVE_RECURSE ${WORK}/small ${WORK}/large)
execute_process(COMMAND ${TRAILTOWN} --headless --window 360x640 --scene GamePlay --autoplay --levels 1-1
                        --record ${WORK}/small.txt --data-dir ${WORK}/small --seed 1
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT err MATCHES "Complete :Level_1")
  message(FATAL_ERROR "the bot did not win level 1 at 360x640: ${rc}")
endif()
execute_process(COMMAND ${TRAILTOWN} --headless --scene GamePlay --replay ${WORK}/small.txt --data-dir ${WORK}/large
                        --seed 1
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0 OR NOT err MATCHES "Complete :Level_1")
  message(FATAL_ERROR "a recording made at 360x640 did not win level 1 replayed at 720x1280: ${rc}")
endif()

file(WRITE ${WORK}/bad.txt "trailtown-input 1\n0.02 1 2 q\n")
execute_process(COMMAND ${TRAILTOWN} --headless --replay ${WORK}/bad.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "line 2: unknown pointer flag 'q'")
  message(FATAL_ERROR "a malformed replay must be refused: ${rc} ${err}")
endif()
