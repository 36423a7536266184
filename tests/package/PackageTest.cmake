# One step of the package test (cmake -P, STEP=install|headers|cmake_consumer|pkgconfig_consumer|
# example_minimal|guide_samples).
# install: the sdk component alone into WORK_DIR/sdk-only, sdk and standins into WORK_DIR/prefix; the
# other steps use those prefixes and never the source tree.
set(_sdkOnly ${WORK_DIR}/sdk-only)
set(_prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "${command}: exit ${code}\n${out}\n${err}")
  endif()
  set(run_out "${out}" PARENT_SCOPE)
  set(run_err "${err}" PARENT_SCOPE)
endfunction()

function(install_into prefix)
  file(REMOVE_RECURSE ${prefix})
  foreach(component IN LISTS ARGN)
    run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} --component ${component})
  endforeach()
endfunction()

# Files under `prefix` (relative) matching any of the globs.
function(installed out prefix)
  set(globs "")
  foreach(glob IN LISTS ARGN)
    list(APPEND globs ${prefix}/${glob})
  endforeach()
  file(GLOB_RECURSE found RELATIVE ${prefix} ${globs})
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The third-party headers no installed header may include: JSON, HTTP, SQL, XML, SDL, GL, Bullet, FFmpeg.
set(_thirdParty "^[ \t]*#[ \t]*include[ \t]*[<\"](nlohmann/|curl/|httplib|sqlite3|expat|SDL|GL/|epoxy/|EGL/|GLES|btBullet|Bullet|LinearMath/|libav)")

if(STEP STREQUAL "install")
  install_into(${_sdkOnly} sdk)
  install_into(${_prefix} sdk standins)

  installed(standIns ${_sdkOnly} "*")
  list(FILTER standIns INCLUDE REGEX "(standin|xmlfile|eventlog|Standins|consent/|platform_consent)")
  if(standIns)
    message(FATAL_ERROR "the sdk component installs stand-ins: ${standIns}")
  endif()
  installed(libraries ${_sdkOnly} "*.a")
  if(NOT libraries MATCHES "libsdk_core\\.a")
    message(FATAL_ERROR "the sdk component installs no SDK library: ${libraries}")
  endif()
  installed(standInLibraries ${_prefix} "*standin*.a")
  if(NOT standInLibraries)
    message(FATAL_ERROR "the standins component installs no stand-in library")
  endif()

  installed(settings ${_prefix} "*BuildSettings*")
  if(settings)
    message(FATAL_ERROR "the build settings (the keys) are installed: ${settings}")
  endif()
  installed(headers ${_prefix} "*.h" "*.hpp")
  set(faults "")
  foreach(header IN LISTS headers)
    file(STRINGS ${_prefix}/${header} lines)
    foreach(line IN LISTS lines)
      if(line MATCHES "${_thirdParty}" OR line MATCHES "BRISKO_BUILD_")
        string(APPEND faults "\n  ${header}: ${line}")
      endif()
    endforeach()
  endforeach()
  if(faults)
    message(FATAL_ERROR "installed headers include third-party headers or build settings:${faults}")
  endif()

elseif(STEP STREQUAL "headers")
  # The sdk component's headers against an install without the stand-ins, then the stand-ins' own.
  foreach(run sdk standins)
    set(dir ${WORK_DIR}/headers-${run})
    file(REMOVE_RECURSE ${dir})
    if(run STREQUAL "sdk")
      set(args -DHALCYRA_PREFIX=${_sdkOnly} -DCMAKE_PREFIX_PATH=${_sdkOnly} -DHALCYRA_COMPONENTS=sdk)
    else()
      set(args -DHALCYRA_PREFIX=${_prefix} -DCMAKE_PREFIX_PATH=${_prefix} "-DHALCYRA_COMPONENTS=sdk\;standins"
               -DHALCYRA_SKIP_PREFIX=${_sdkOnly})
    endif()
    run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/headers -B ${dir} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX} ${args})
    run(${CMAKE_COMMAND} --build ${dir} -j 4)
  endforeach()
  # A studio shipping without the stand-ins is told so when it asks for them.
  set(dir ${WORK_DIR}/consumer-sdk-only)
  file(REMOVE_RECURSE ${dir})
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/consumer -B ${dir} -G ${GENERATOR}
                          -DCMAKE_CXX_COMPILER=${CXX} -DCMAKE_PREFIX_PATH=${_sdkOnly}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(code EQUAL 0 OR NOT "${out}${err}" MATCHES "standins")
    message(FATAL_ERROR "asking an sdk-only install for the stand-ins did not fail naming them:\n${out}\n${err}")
  endif()

elseif(STEP STREQUAL "cmake_consumer" OR STEP STREQUAL "pkgconfig_consumer")
  set(dir ${WORK_DIR}/${STEP})
  file(REMOVE_RECURSE ${dir})
  # A copy outside the source tree, as a studio's project would be.
  file(COPY ${SOURCE_DIR}/consumer/ DESTINATION ${dir}/src)
  if(STEP STREQUAL "cmake_consumer")
    run(${CMAKE_COMMAND} -S ${dir}/src -B ${dir}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
        -DCMAKE_PREFIX_PATH=${_prefix})
    run(${CMAKE_COMMAND} --build ${dir}/build)
    set(program ${dir}/build/consumer)
  else()
    set(ENV{PKG_CONFIG_PATH} ${_prefix}/lib/pkgconfig)
    find_program(PKG_CONFIG pkg-config REQUIRED)
    run(${PKG_CONFIG} --modversion halcyra)
    string(STRIP "${run_out}" pcVersion)
    if(NOT pcVersion STREQUAL VERSION)
      message(FATAL_ERROR "halcyra.pc says version '${pcVersion}', the SDK ${VERSION}")
    endif()
    run(${PKG_CONFIG} --cflags --libs halcyra-standins)
    separate_arguments(flags UNIX_COMMAND "${run_out}")
    set(program ${dir}/consumer)
    run(${CXX} ${dir}/src/main.cpp -o ${program} ${flags})
  endif()
  run(${program} ${dir}/data)
  if(NOT run_out MATCHES "consumer: Halcyra ${VERSION} initialized")
    message(FATAL_ERROR "the consumer did not start the SDK ${VERSION}:\n${run_out}\n${run_err}")
  endif()
  if(NOT run_err MATCHES "=+ Halcyra ${VERSION} =+")
    message(FATAL_ERROR "no ready banner of Halcyra ${VERSION}:\n${run_err}")
  endif()
  message(STATUS "${run_out}")

elseif(STEP STREQUAL "example_minimal")
  set(dir ${WORK_DIR}/example_minimal)
  file(REMOVE_RECURSE ${dir})
  file(COPY ${EXAMPLE_DIR}/ DESTINATION ${dir}/src)
  run(${CMAKE_COMMAND} -S ${dir}/src -B ${dir}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
      -DCMAKE_PREFIX_PATH=${_prefix})
  run(${CMAKE_COMMAND} --build ${dir}/build)
  run(${dir}/build/minimal ${dir}/data)
  foreach(line "Halcyra ${VERSION} initialized" "stage 1 cleared, now stage 2" "interstitial shown and closed"
               "rewarded ad watched, 25 coins" "stage events Try, Clear; 2 ad revenues" "done")
    string(FIND "${run_out}" "minimal: ${line}\n" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the minimal game did not print 'minimal: ${line}':\n${run_out}\n${run_err}")
    endif()
  endforeach()
  message(STATUS "${run_out}")

elseif(STEP STREQUAL "guide_samples")
  set(dir ${WORK_DIR}/guide_samples)
  file(REMOVE_RECURSE ${dir})
  file(COPY ${SAMPLES_DIR}/ DESTINATION ${dir}/src)
  run(${CMAKE_COMMAND} -S ${dir}/src -B ${dir}/build -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
      -DCMAKE_PREFIX_PATH=${_prefix})
  run(${CMAKE_COMMAND} --build ${dir}/build)
  set(ENV{CXX} ${CXX})
  run(sh ${dir}/src/build-with-pkg-config.sh ${_prefix} ${dir}/sample_settings_pc)

  # Each sample's own lines (standard output), then the SDK's lines the guide quotes (standard error).
  set(startup_args ${dir}/data-startup)
  set(startup_out "startup: Halcyra ${VERSION} initialized" "startup: posted work ran on the main thread"
                  "startup: ad debugger shown")
  set(startup_err "    Test Mode: True"
                  "[HALCYRA][ERROR] Failed to get app settings for Android: no HTTP client is installed"
                  "[HALCYRA][WARN] Using backup app settings for Android.")
  set(ads_args ${dir}/data-ads)
  set(ads_out "ads: interstitial shown and closed, the game paused and resumed" "ads: rewarded ad watched, 25 coins"
              "ads: 2 revenue records, stage events Try, Clear"
              "ads: second interstitial held back by interstitialMaxPerSession")
  set(ads_err "[HALCYRA][INFO] Interstitial ad held back: 1 shown this session, at most 1 (interstitialMaxPerSession)")
  set(consent_args ${dir}/data-consent ${dir}/src/shared_prefs.xml)
  set(consent_out "consent: IABTCF_gdprApplies 1, IABTCF_TCString CQexampleTCstringAAAAAAAAAAAA, US Privacy 1YYN")
  set(consent_err "[HALCYRA][DEBUG] Is GDPR applicable?: 1"
                  "[HALCYRA][DEBUG] GDPR string: CQexampleTCstringAAAAAAAAAAAA")
  set(consentstandin_args ${dir}/data-consentstandin)
  set(consentstandin_out "consent-standin: wrote 13 IABTCF_ keys to com.example.sample_preferences.xml"
                         "consent-standin: the SDK reads IABTCF_gdprApplies 1 and a TC string of 60 characters"
                         "consent-standin: CMP 300, policy version 5, purposes 11111111111, vendors 1 2 3 10 25 50")
  set(consentstandin_err "[HALCYRA][DEBUG] Is GDPR applicable?: 1" "[HALCYRA][DEBUG] GDPR string: C")
  set(selfcheck_args ${dir}/data-selfcheck ${dir}/src/shared_prefs.xml)
  set(selfcheck_out
      "selfcheck: WARN ad units banner: set AOS_BN_AdUnitID in HalcyraSettings.json or maxBNAdUI on the settings server if the game shows them"
      "selfcheck: FAIL settings server: check that the server runs at TRAILTOWN_SETTINGS_SERVER_URL and the device reaches it (network, DNS, TLS)"
      "selfcheck: 1 FAIL, 1 WARN")
  set(selfcheck_err
      "[HALCYRA][ERROR] Self-check STATE | CHECK                           | RESULT | FIX (9 OK, 1 WARN, 1 FAIL)"
      "[HALCYRA][INFO] Self-check OK    | key HALCYRA_MAX_KEY             | 86 characters, URL-safe base64"
      "[HALCYRA][ERROR] Self-check FAIL  | settings server                 | not reached: no HTTP client is installed; backup settings used | fix: "
      "[HALCYRA][INFO] Self-check OK    | consent IABTCF_TCString         | string, 29 characters"
      "[HALCYRA][INFO] Self-check OK    | main-thread dispatcher          | ran a posted item after 1 frame")
  set(fetch_args ${dir}/data-fetch ${dir}/src/answer.json)
  set(fetch_out "fetch: GET /appInfo/mobileClient?platform=android&bundleId=com.example.sample"
                "fetch: interstitial a1b2c3d4e5f60718, rewarded b2c3d4e5f6071829, at most 6 per session")
  set(fetch_err "")
  set(settings_args ${dir}/src/answer.json ${dir}/src/answer-bad-limit.json)
  set(settings_out "settings: interstitial a1b2c3d4e5f60718, rewarded b2c3d4e5f6071829, banner c3d4e5f607182930"
                   "settings: limits 6 per session, 20 per day, 45.5 s after a rewarded ad, from level 3"
                   "settings: with a bad limit: interstitial a1b2c3d4e5f60718, 0 per day")
  set(settings_err "[HALCYRA][WARN] Ignoring the app setting data.interstitialMaxPerDay: not a number; that limit is off.")
  foreach(program startup ads consent consentstandin fetch selfcheck settings settings_pc)
    set(sample ${program})
    if(program STREQUAL "settings_pc")
      set(sample settings)
      set(binary ${dir}/sample_settings_pc)
    else()
      set(binary ${dir}/build/sample_${program})
    endif()
    run(${binary} ${${sample}_args})
    foreach(line IN LISTS ${sample}_out)
      string(FIND "${run_out}" "${line}\n" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "sample_${program} did not print '${line}':\n${run_out}\n${run_err}")
      endif()
    endforeach()
    foreach(line IN LISTS ${sample}_err)
      string(FIND "${run_err}" "${line}" at)
      if(at EQUAL -1)
        message(FATAL_ERROR "sample_${program} did not log '${line}':\n${run_out}\n${run_err}")
      endif()
    endforeach()
    message(STATUS "sample_${program}:\n${run_out}")
  endforeach()

else()
  message(FATAL_ERROR "unknown STEP '${STEP}'")
endif()
