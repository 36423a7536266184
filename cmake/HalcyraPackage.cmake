# The SDK as a package another game can adopt: `cmake --install` with component `sdk` (the SDK, the
# platform interfaces and the engine libraries it links, a CMake package and halcyra.pc) and component
# `standins` (the vendor stand-ins, the consent stand-in with its TC string encoder and decoder,
# Halcyra::standins and halcyra-standins.pc). Only the headers listed
# here are installed; tests/package checks that each compiles alone against the prefix and that none
# includes a third-party header. The generated BuildSettings.h (the keys) is never installed: the
# installed libraries carry the build settings they were compiled with.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# The version lives in the SDK's own constant (it prints it in its banner); the package reads it there.
file(STRINGS ${PROJECT_SOURCE_DIR}/sdk/core/Halcyra.h _versionLine
     REGEX "constexpr std::string_view VERSION = \"[0-9]+\\.[0-9]+\\.[0-9]+\";")
if(NOT _versionLine MATCHES "\"([0-9]+\\.[0-9]+\\.[0-9]+)\"")
  message(FATAL_ERROR "sdk/core/Halcyra.h: no VERSION = \"X.Y.Z\" constant for the package version")
endif()
set(HALCYRA_VERSION ${CMAKE_MATCH_1})

# Link order, users first: the order halcyra.pc lists them in.
set(HALCYRA_SDK_LIBRARIES
    sdk_core platform_attribution platform_mediation platform_http platform_social platform_android
    engine_camera engine_prefs engine_text engine_core engine_math)
set(HALCYRA_STANDIN_LIBRARIES
    platform_mediation_standin platform_attribution_standin platform_social_standin
    platform_consent_standin platform_consent platform_android_xmlfile platform_eventlog)

# What a game includes, and every project header those include (no more).
set(HALCYRA_SDK_HEADERS
    engine/core/Application.h engine/core/Assert.h engine/core/Component.h engine/core/Event.h
    engine/core/Coroutine.h engine/core/Object.h engine/core/Ref.h engine/core/Routine.h
    engine/core/ThreadingMode.h
    engine/core/Time.h engine/core/World.h
    engine/math/Quaternion.h engine/math/Vector.h
    engine/prefs/PlayerPrefs.h engine/prefs/PrefsStorage.h
    platform/android/AndroidBridge.h platform/android/PreferenceValue.h platform/android/PreferencesWriter.h
    platform/attribution/AttributionHost.h platform/attribution/AttributionSdk.h
    platform/http/CancellationToken.h platform/http/HttpClient.h
    platform/mediation/AdDisplaySource.h platform/mediation/DisplayHook.h platform/mediation/MediationSdk.h
    platform/mediation/MediationTypes.h platform/mediation/Notification.h
    platform/social/SocialSdk.h
    sdk/RegisterSdk.h
    sdk/ads/AdSettings.h sdk/ads/AdType.h sdk/ads/AdTypeBase.h sdk/ads/AdsManager.h sdk/ads/BannerPosition.h
    sdk/ads/FullscreenAdType.h sdk/ads/Interstitial.h sdk/ads/Rewarded.h
    sdk/core/AdsManagerEntry.h sdk/core/AppSettingsData.h sdk/core/AppSettingsOutcome.h
    sdk/core/CancellationToken.h sdk/core/CommandQueue.h
    sdk/core/Halcyra.h sdk/core/HalcyraLogger.h sdk/core/HalcyraSettings.h sdk/core/HalcyraSettingsLoader.h
    sdk/core/InitializationStatus.h sdk/core/LogLevel.h sdk/core/MainThreadDispatcher.h
    sdk/core/MainThreadPoster.h sdk/core/NetworkHelper.h sdk/core/Platform.h sdk/core/UriHelper.h
    sdk/core/VendorSdks.h
    sdk/diagnostics/SelfCheck.h sdk/diagnostics/SelfCheckRunner.h sdk/diagnostics/SelfCheckTable.h
    sdk/events/EventTracker.h sdk/events/IEventTracker.h
    sdk/privacy/HalcyraPrivacy.h)
set(HALCYRA_STANDIN_HEADERS
    platform/android/xmlfile/PreferencesXml.h platform/android/xmlfile/SharedPreferences.h
    platform/android/xmlfile/XmlFileAndroidBridge.h
    platform/attribution/standin/AttributionRecorder.h
    platform/consent/Base64Url.h platform/consent/TcDecoder.h platform/consent/TcEncoder.h
    platform/consent/TcModel.h platform/consent/standin/ConsentManagerStandIn.h
    platform/eventlog/EventLog.h
    platform/mediation/standin/AdNetworkSimulatorConfig.h platform/mediation/standin/MediationPump.h
    platform/mediation/standin/MediationStandIn.h
    platform/social/standin/SocialRecorder.h)

set(HALCYRA_LIBDIR ${CMAKE_INSTALL_LIBDIR}/halcyra)
set(HALCYRA_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/halcyra)
set(HALCYRA_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Halcyra)

# What this build compiled the libraries with that a user's code must match: the checks change what some
# engine objects keep track of, a build without threads has no threaded services, and sanitized
# libraries need their runtime.
set(HALCYRA_USAGE_DEFINITIONS "")
if(TRAILTOWN_ASSERTS STREQUAL "ON" OR (TRAILTOWN_ASSERTS STREQUAL "AUTO" AND
   (TRAILTOWN_SANITIZE OR TRAILTOWN_TSAN OR CMAKE_BUILD_TYPE STREQUAL "Debug")))
  list(APPEND HALCYRA_USAGE_DEFINITIONS TRAILTOWN_ASSERTS=1)
endif()
if(NOT TRAILTOWN_THREADS)
  list(APPEND HALCYRA_USAGE_DEFINITIONS TRAILTOWN_NO_THREADS)
endif()
set(HALCYRA_USAGE_OPTIONS "")
if(TRAILTOWN_SANITIZE)
  set(HALCYRA_USAGE_OPTIONS -fsanitize=address,undefined)
elseif(TRAILTOWN_TSAN)
  set(HALCYRA_USAGE_OPTIONS -fsanitize=thread)
endif()
foreach(definition IN LISTS HALCYRA_USAGE_DEFINITIONS)
  target_compile_definitions(engine_core INTERFACE $<INSTALL_INTERFACE:${definition}>)
endforeach()
foreach(option IN LISTS HALCYRA_USAGE_OPTIONS)
  target_compile_options(engine_core INTERFACE $<INSTALL_INTERFACE:${option}>)
  target_link_options(engine_core INTERFACE $<INSTALL_INTERFACE:${option}>)
endforeach()
set_property(TARGET engine_core APPEND PROPERTY INTERFACE_COMPILE_FEATURES cxx_std_20)

set_target_properties(sdk_core PROPERTIES EXPORT_NAME sdk)
install(TARGETS ${HALCYRA_SDK_LIBRARIES} EXPORT HalcyraTargets
        ARCHIVE DESTINATION ${HALCYRA_LIBDIR} COMPONENT sdk
        INCLUDES DESTINATION ${HALCYRA_INCLUDEDIR})

add_library(halcyra_standins INTERFACE)
target_link_libraries(halcyra_standins INTERFACE ${HALCYRA_STANDIN_LIBRARIES})
set_target_properties(halcyra_standins PROPERTIES EXPORT_NAME standins)
install(TARGETS halcyra_standins ${HALCYRA_STANDIN_LIBRARIES} EXPORT HalcyraStandinsTargets
        ARCHIVE DESTINATION ${HALCYRA_LIBDIR} COMPONENT standins
        INCLUDES DESTINATION ${HALCYRA_INCLUDEDIR})

function(_halcyra_install_headers component)
  foreach(header IN LISTS ARGN)
    get_filename_component(folder ${header} DIRECTORY)
    install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${HALCYRA_INCLUDEDIR}/${folder}
            COMPONENT ${component})
  endforeach()
endfunction()
_halcyra_install_headers(sdk ${HALCYRA_SDK_HEADERS})
_halcyra_install_headers(standins ${HALCYRA_STANDIN_HEADERS})

install(EXPORT HalcyraTargets NAMESPACE Halcyra:: DESTINATION ${HALCYRA_CMAKEDIR} COMPONENT sdk)
install(EXPORT HalcyraStandinsTargets NAMESPACE Halcyra:: DESTINATION ${HALCYRA_CMAKEDIR} COMPONENT standins)

set(_packageDir ${PROJECT_BINARY_DIR}/halcyra-package)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/HalcyraConfig.cmake.in
                              ${_packageDir}/HalcyraConfig.cmake INSTALL_DESTINATION ${HALCYRA_CMAKEDIR})
write_basic_package_version_file(${_packageDir}/HalcyraConfigVersion.cmake VERSION ${HALCYRA_VERSION}
                                 COMPATIBILITY SameMinorVersion)
install(FILES ${_packageDir}/HalcyraConfig.cmake ${_packageDir}/HalcyraConfigVersion.cmake
        DESTINATION ${HALCYRA_CMAKEDIR} COMPONENT sdk)

# pkg-config: static libraries, so the libraries they need are in Libs / Requires, not their private forms.
function(_halcyra_pkg_libs out)
  set(flags "")
  foreach(library IN LISTS ARGN)
    get_target_property(kind ${library} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    string(APPEND flags " -l$<TARGET_FILE_BASE_NAME:${library}>")
  endforeach()
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()
_halcyra_pkg_libs(HALCYRA_PC_SDK_LIBS ${HALCYRA_SDK_LIBRARIES})
_halcyra_pkg_libs(HALCYRA_PC_STANDIN_LIBS ${HALCYRA_STANDIN_LIBRARIES})
set(HALCYRA_PC_CFLAGS "")
foreach(definition IN LISTS HALCYRA_USAGE_DEFINITIONS)
  string(APPEND HALCYRA_PC_CFLAGS " -D${definition}")
endforeach()
set(HALCYRA_PC_OPTIONS "")
foreach(option IN LISTS HALCYRA_USAGE_OPTIONS)
  string(APPEND HALCYRA_PC_OPTIONS " ${option}")
endforeach()
set(HALCYRA_PC_SYSTEM_LIBS "")
foreach(library IN LISTS CMAKE_DL_LIBS)
  string(APPEND HALCYRA_PC_SYSTEM_LIBS " -l${library}")
endforeach()
if(CMAKE_THREAD_LIBS_INIT)
  string(APPEND HALCYRA_PC_SYSTEM_LIBS " ${CMAKE_THREAD_LIBS_INIT}")
endif()
file(RELATIVE_PATH HALCYRA_PC_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
string(REGEX REPLACE "/$" "" HALCYRA_PC_PREFIX "${HALCYRA_PC_PREFIX}")
foreach(pc halcyra halcyra-standins)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${pc}.pc.in ${_packageDir}/${pc}.pc.configured @ONLY)
  file(GENERATE OUTPUT ${_packageDir}/${pc}.pc INPUT ${_packageDir}/${pc}.pc.configured)
endforeach()
install(FILES ${_packageDir}/halcyra.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig COMPONENT sdk)
install(FILES ${_packageDir}/halcyra-standins.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig
        COMPONENT standins)
