# The daily puzzle from the command line: a bad date exits 2 before anything starts; the bot wins
# the given day's puzzle, is paid and back at the saved level, and a second run of the same day pays
# nothing more (the streak survives the restart).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND ${TRAILTOWN} --headless --daily 2027-02-29 --data-dir ${WORK}/bad
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT err MATCHES "^trailtown: --daily: '2027-02-29' is no day of the calendar\n")
  message(FATAL_ERROR "a bad date must exit 2 with a message: ${rc} ${err}")
endif()

foreach(run 1 2)
  execute_process(COMMAND ${TRAILTOWN} --headless --scene GamePlay --daily 2027-01-03 --autoplay
                          --data-dir ${WORK}/data --log-file ${WORK}/run${run}.log
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET TIMEOUT 240)
  file(READ ${WORK}/run${run}.log log)
  if(NOT rc EQUAL 0 OR NOT log MATCHES "Autoplay: Daily20270103 \\(level 0\\) won")
    message(FATAL_ERROR "run ${run}: the bot must win the daily of 2027-01-03: ${rc}\n${log}")
  endif()
  if(run EQUAL 1)
    set(expected "Daily 2027-01-03 solved; streak 1")
  else()
    set(expected "Daily 2027-01-03 solved again; no reward")
  endif()
  if(NOT log MATCHES "${expected}" OR NOT log MATCHES "Current level number is ::-+ 1\n")
    message(FATAL_ERROR "run ${run}: '${expected}' and back at level 1 expected:\n${log}")
  endif()
endforeach()
