// The libcurl functions the HTTP client calls, taken from the library at run time: linking libcurl would
// load it, and the TLS, Kerberos, LDAP and SSH libraries behind it, before the program's first line.
// Internal to the libcurl client.
#pragma once

#include <curl/curl.h>

#include <string>

namespace platform::http::curl_internal {

struct CurlApi {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_add_handle) multiAddHandle = nullptr;
    decltype(&curl_multi_remove_handle) multiRemoveHandle = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetopt = nullptr;
    decltype(&curl_easy_getinfo) easyGetinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
};

// Loads the library and starts it (curl_global_init) once per name, from any thread; later calls give the
// same table, or the same failure. Null with *error naming the library, or the missing function, when
// it cannot be used. The table lives until the process ends.
const CurlApi* LoadCurl(const std::string& library, std::string* error);

// Makes exit wait for a load still running on a worker, and refuse later ones: the libraries' own exit
// code must not run while their start-up code still runs on another thread. Call before starting a
// thread that loads; once is enough.
void FinishLoadingBeforeExit();

}  // namespace platform::http::curl_internal
