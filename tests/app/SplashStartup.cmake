# The real program from its first scene: the splash, then "GamePlay"; the SDK's start-up begins on
# the splash and finishes (its ready banner, at Info) in the game. Then the SDK's test scene, where a
# replayed tap on the cross-promotion button opens (headless: records) the store link on screen.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

# The index of the first line of the list named `list_name` that matches `pattern`, or -1.
function(first_line list_name pattern out)
  set(i 0)
  foreach(line IN LISTS ${list_name})
    if(line MATCHES "${pattern}")
      set(${out} ${i} PARENT_SCOPE)
      return()
    endif()
    math(EXPR i "${i} + 1")
  endforeach()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# Unpaced, a headless frame takes microseconds, and the SDK's start finishes on a thread of the ad
# stand-in: the run must last long enough in wall time for it (420 frames took 20 ms and missed it
# 3 times in 20). 30,000 frames take about 0.4 s.
execute_process(COMMAND ${TRAILTOWN} --headless --frames 30000 --seed 1 --data-dir ${WORK}/data
                        --log-file ${WORK}/log.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "headless run failed: ${rc} ${err}")
endif()
file(STRINGS ${WORK}/log.txt lines)
first_line(lines "^Scene loaded: " firstScene)
first_line(lines "^Scene loaded: Splash$" splash)
first_line(lines "^\\[HALCYRA\\]\\[INFO\\] Initializing MaxSDK$" maxSdk)
first_line(lines "^Scene loaded: GamePlay$" game)
first_line(lines "^================== Halcyra [0-9.]+ ==================$" banner)
first_line(lines "^    Log Level: Info$" level)
if(NOT firstScene EQUAL 0 OR NOT splash EQUAL 0)
  message(FATAL_ERROR "the splash must be the first scene (first scene line ${firstScene}, splash ${splash})")
endif()
if(maxSdk LESS 0 OR game LESS 0 OR banner LESS 0)
  message(FATAL_ERROR "missing start-up lines: MaxSDK ${maxSdk}, GamePlay ${game}, banner ${banner}")
endif()
if(NOT (splash LESS maxSdk AND maxSdk LESS game AND game LESS banner))
  message(FATAL_ERROR "expected the splash, the SDK's start on it, GamePlay, then the ready banner; got lines "
                      "${splash} ${maxSdk} ${game} ${banner}")
endif()
math(EXPR afterBanner "${banner} + 1")
if(NOT level EQUAL afterBanner)
  message(FATAL_ERROR "the ready banner must show the Info level")
endif()

# Two seconds of nothing, a tap in the middle of the cross-promotion button (top right), a second more.
set(replay "trailtown-input 1\n")
foreach(frame RANGE 1 180)
  if(frame EQUAL 120)
    set(flags "hp")
  elseif(frame EQUAL 121)
    set(flags "h")
  elseif(frame EQUAL 122)
    set(flags "r")
  else()
    set(flags "-")
  endif()
  string(APPEND replay "0.016666668 536 1100 ${flags}\n")
endforeach()
file(WRITE ${WORK}/tap.txt "${replay}")
execute_process(COMMAND ${TRAILTOWN} --headless --scene HalcyraTest --replay ${WORK}/tap.txt --seed 1
                        --data-dir ${WORK}/test-data --log-file ${WORK}/test-log.txt
                RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "test scene run failed: ${rc} ${err}")
endif()
file(STRINGS ${WORK}/test-log.txt lines)
first_line(lines "^Scene loaded: HalcyraTest$" testScene)
first_line(lines "HalcyraTestBinding|VideoPlayer:" broken)
first_line(lines "^Opening link (https://play\\.google\\.com/store/apps/|market://)details\\?id=com\\.brisko\\." opened)
if(testScene LESS 0 OR broken GREATER -1 OR opened LESS 0)
  message(FATAL_ERROR "test scene: loaded ${testScene}, broken binding or video ${broken}, store link ${opened}")
endif()
file(STRINGS ${WORK}/test-data/opened-links.jsonl links)
list(LENGTH links count)
if(NOT count EQUAL 1 OR NOT links MATCHES "\"kind\":\"openLink\"")
  message(FATAL_ERROR "expected the one tapped link in opened-links.jsonl, got: ${links}")
endif()
