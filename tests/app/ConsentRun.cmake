# The real program, headless: a recorded finger presses "Accept all" on the privacy prompt; the next
# start's SDK logs the consent values the prompt stored. Runs without a person skip the prompt.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run name)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env TRAILTOWN_CONTENT_DIR=${WORK}/content
                          ${TRAILTOWN} --headless --scene GamePlay --seed 1 --log-file ${WORK}/${name}.txt ${ARGN}
                  RESULT_VARIABLE rc ERROR_VARIABLE err TIMEOUT 120)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: the run failed: ${rc} ${err}")
  endif()
  file(READ ${WORK}/${name}.txt log)
  set(log "${log}" PARENT_SCOPE)
endfunction()

function(expect name text)
  string(FIND "${log}" "${text}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${name}: no '${text}' in the log:\n${log}")
  endif()
endfunction()

function(expect_not name text)
  string(FIND "${log}" "${text}" at)
  if(NOT at LESS 0)
    message(FATAL_ERROR "${name}: '${text}' in the log")
  endif()
endfunction()

# The packaged content, with the SDK logging its consent step (Debug level).
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
file(READ ${WORK}/content/resources/HalcyraSettings.json settings)
string(REPLACE "\"logLevel\": \"Info\"" "\"logLevel\": \"Debug\"" settings "${settings}")
file(WRITE ${WORK}/content/resources/HalcyraSettings.json "${settings}")

set(prefs ${WORK}/data/shared_prefs/com.trailtown.game_preferences.xml)

# Headless without the flag: no prompt, nothing stored, the SDK reads no consent.
run(skipped --frames 400 --data-dir ${WORK}/skipped)
expect_not(skipped "Privacy prompt opened")
expect(skipped "Is GDPR applicable?: 0")
if(EXISTS ${WORK}/skipped/shared_prefs)
  message(FATAL_ERROR "skipped: consent was stored")
endif()

# "Accept all": the card's first button, in the 720 x 1280 picture from the bottom-left.
set(lines "trailtown-input 1")
foreach(i RANGE 1 60)
  list(APPEND lines "0.016667 360 600 -")
endforeach()
list(APPEND lines "0.016667 360 600 hp" "0.016667 360 600 r")
foreach(i RANGE 1 20)
  list(APPEND lines "0.016667 360 600 -")
endforeach()
list(JOIN lines "\n" text)
file(WRITE ${WORK}/accept.txt "${text}\n")
run(first --consent-prompt ask --replay ${WORK}/accept.txt --frames 82 --data-dir ${WORK}/data)
expect(first "Privacy prompt opened")
expect(first "Consent stored (accept all): purposes 11111111111")

file(READ ${prefs} stored)
foreach(entry "<int name=\"IABTCF_gdprApplies\" value=\"1\" />"
              "<string name=\"IABTCF_PurposeConsents\">11111111111</string>"
              "<int name=\"IABTCF_PolicyVersion\" value=\"5\" />")
  string(FIND "${stored}" "${entry}" at)
  if(at LESS 0)
    message(FATAL_ERROR "no '${entry}' in ${prefs}:\n${stored}")
  endif()
endforeach()
if(NOT stored MATCHES "<string name=\"IABTCF_TCString\">(C[A-Za-z0-9_-]+)</string>")
  message(FATAL_ERROR "no TC string in ${prefs}:\n${stored}")
endif()
set(tc ${CMAKE_MATCH_1})

# The next start: the answer is stored, so the prompt stays shut, and the SDK logs what it wrote.
run(second --consent-prompt ask --frames 400 --data-dir ${WORK}/data)
expect_not(second "Privacy prompt opened")
expect(second "[HALCYRA][DEBUG] Is GDPR applicable?: 1")
expect(second "[HALCYRA][DEBUG] GDPR string: ${tc}\n")
