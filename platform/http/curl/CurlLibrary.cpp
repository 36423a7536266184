#include "platform/http/curl/CurlLibrary.h"

#include <openssl/crypto.h>
#include <openssl/opensslv.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>

#include "engine/core/SharedLibrary.h"

namespace platform::http::curl_internal {
namespace {

struct Loaded {
    std::unique_ptr<CurlApi> api;
    std::string error;
};

// Never destroyed: a worker thread may still be calling through a table while statics are torn down.
struct LoadState {
    std::mutex mutex;  // held for a whole load, curl_global_init included
    bool exiting = false;
    std::map<std::string, Loaded> loaded;
};

LoadState& State() {
    static auto* state = new LoadState();
    return *state;
}

// OpenSSL, which curl_global_init starts, registers its clean-up with atexit at its first step. Started on
// a worker, that handler could run at exit while the rest of the start-up still runs there (a crash when
// the program ends just after making its first client). Started here first without one, it never
// registers it; its memory stays with the process until exit. Nothing to do for a libcurl on another TLS
// library.
void StartOpensslWithoutExitHandler() {
    auto crypto =
        engine::SharedLibrary::OpenIfLoaded("libcrypto.so." + std::to_string(OPENSSL_VERSION_MAJOR));
    if (!crypto) return;
    auto init =
        reinterpret_cast<decltype(&OPENSSL_init_crypto)>(crypto->Find("OPENSSL_init_crypto", nullptr));
    if (init) init(OPENSSL_INIT_NO_ATEXIT, nullptr);
}

Loaded Load(const std::string& library) {
    Loaded loaded;
    auto api = std::make_unique<CurlApi>();
    engine::SymbolBinder bind;
    bind.Library(library)
        .Bind(api->globalInit, TRAILTOWN_LIBRARY_FUNCTION(curl_global_init))
        .Bind(api->multiInit, TRAILTOWN_LIBRARY_FUNCTION(curl_multi_init))
        .Bind(api->multiCleanup, TRAILTOWN_LIBRARY_FUNCTION(curl_multi_cleanup))
        .Bind(api->multiWakeup, TRAILTOWN_LIBRARY_FUNCTION(curl_multi_wakeup))
        .Bind(api->multiAddHandle, TRAILTOWN_LIBRARY_FUNCTION(curl_multi_add_handle))
        .Bind(api->multiRemoveHandle, TRAILTOWN_LIBRARY_FUNCTION(curl_multi_remove_handle))
        .Bind(api->multiPerform, TRAILTOWN_LIBRARY_FUNCTION(curl_multi_perform))
        .Bind(api->multiInfoRead, TRAILTOWN_LIBRARY_FUNCTION(curl_multi_info_read))
        .Bind(api->multiPoll, TRAILTOWN_LIBRARY_FUNCTION(curl_multi_poll))
        .Bind(api->easyInit, TRAILTOWN_LIBRARY_FUNCTION(curl_easy_init))
        .Bind(api->easyCleanup, TRAILTOWN_LIBRARY_FUNCTION(curl_easy_cleanup))
        .Bind(api->easySetopt, TRAILTOWN_LIBRARY_FUNCTION(curl_easy_setopt))
        .Bind(api->easyGetinfo, TRAILTOWN_LIBRARY_FUNCTION(curl_easy_getinfo))
        .Bind(api->easyStrerror, TRAILTOWN_LIBRARY_FUNCTION(curl_easy_strerror));
    if (!bind.Ok()) {
        loaded.error = bind.Error();
        return loaded;
    }
    StartOpensslWithoutExitHandler();
    if (CURLcode code = api->globalInit(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        loaded.error = library + " did not start (" + api->easyStrerror(code) + ")";
        return loaded;
    }
    loaded.api = std::move(api);
    return loaded;
}

}  // namespace

void FinishLoadingBeforeExit() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::atexit([] {
            std::lock_guard lock(State().mutex);
            State().exiting = true;
        });
    });
}

const CurlApi* LoadCurl(const std::string& library, std::string* error) {
    LoadState& state = State();
    std::lock_guard lock(state.mutex);
    auto it = state.loaded.find(library);
    if (it == state.loaded.end()) {
        if (state.exiting) {
            if (error) *error = "the program is ending";
            return nullptr;
        }
        it = state.loaded.emplace(library, Load(library)).first;
    }
    if (!it->second.api && error) *error = it->second.error;
    return it->second.api.get();
}

}  // namespace platform::http::curl_internal
