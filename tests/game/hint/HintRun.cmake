# The real program, headless: a recorded finger taps the hint button on level 1. The free hint is
# granted and reported, and the ghost of the level's one crowd is shown; nothing is drawn for the player.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# Frames of 1/60 s; the button's centre in the 720 x 1280 picture, from the bottom-left.
set(lines "trailtown-input 1")
foreach(i RANGE 1 60)
  list(APPEND lines "0.016667 360 640 -")
endforeach()
list(APPEND lines "0.016667 60 1128 hp" "0.016667 60 1128 r")
foreach(i RANGE 1 240)
  list(APPEND lines "0.016667 60 1128 -")
endforeach()
list(JOIN lines "\n" text)
file(WRITE ${WORK}/hint.txt "${text}\n")

execute_process(COMMAND ${TRAILTOWN} --headless --scene GamePlay --replay ${WORK}/hint.txt --frames 302
                        --data-dir ${WORK}/data --log-file ${WORK}/log.txt --seed 1
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the run failed: ${rc} ${err}")
endif()
file(READ ${WORK}/log.txt log)
foreach(line "Hint used on level 1" "Hint shows the trail of ")
  string(FIND "${log}" "${line}" at)
  if(at LESS 0)
    message(FATAL_ERROR "no '${line}' in the log")
  endif()
endforeach()
foreach(line "Only One Crowd Moving" "Show Reward")
  string(FIND "${log}" "${line}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "'${line}' in the log: the free hint drew or asked for a video")
  endif()
endforeach()
