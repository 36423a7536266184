// Libraries opened at run time (dlopen) rather than linked: a program pays for loading a library, and
// everything it pulls in, only once it uses it. Each user keeps a small table of the functions it calls
// and fills it with a SymbolBinder.
//
// The build that links them instead (TRAILTOWN_RUNTIME_LIBRARIES=OFF, for targets with no dlopen: the
// browser, iOS) fills the same tables with the linked functions' addresses, so their users do not change.
#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// Names a function for SymbolBinder::Bind: by name, to look up once the library is opened, or in the
// linked build by address.
#ifdef TRAILTOWN_LINKED_LIBRARIES
#define TRAILTOWN_LIBRARY_FUNCTION(name) (&name)
#else
#define TRAILTOWN_LIBRARY_FUNCTION(name) #name
#endif

namespace engine {

#ifdef TRAILTOWN_LINKED_LIBRARIES
inline constexpr bool LIBRARIES_OPENED_AT_RUN_TIME = false;
#else
inline constexpr bool LIBRARIES_OPENED_AT_RUN_TIME = true;
#endif

// An opened library. Never closed: the functions taken from it stay callable until the process ends,
// and libraries that registered exit handlers or threads are not pulled out from under them.
class SharedLibrary {
public:
    // Searched for as the dynamic loader does (sonames such as "libz.so.1"). Nothing when it cannot be
    // loaded; *error then names the library and says why.
    static std::optional<SharedLibrary> Open(const std::string& name, std::string* error);
    // The library only if something has loaded it already (a dependency of one opened before).
    static std::optional<SharedLibrary> OpenIfLoaded(const std::string& name);

    const std::string& Name() const { return name_; }
    // Null when the library has no such symbol; *error then names both.
    void* Find(const char* symbol, std::string* error) const;

private:
    SharedLibrary(void* handle, std::string name) : handle_(handle), name_(std::move(name)) {}
    void* handle_;
    std::string name_;
};

// Fills function pointers from one library after another. The first failure is kept and everything after
// it is skipped, so a table is either complete or comes with one error naming what was missing.
class SymbolBinder {
public:
    // Later Bind calls by name look in this library, opened at the first of them: a table filled from
    // linked functions opens nothing.
    SymbolBinder& Library(const std::string& name);

    template <typename F>
    SymbolBinder& Bind(F*& slot, const char* symbol) {
        slot = reinterpret_cast<F*>(Find(symbol));
        return *this;
    }
    // A function the program links: nothing to look up, nothing that can be missing. Any function the
    // slot's type can hold (a noexcept one too, as C libraries declare some).
    template <typename F, typename G, typename = std::enable_if_t<std::is_convertible_v<G*, F*>>>
    SymbolBinder& Bind(F*& slot, G* linked) {
        slot = Ok() ? linked : nullptr;
        return *this;
    }

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    void* Find(const char* symbol);

    std::optional<std::string> libraryName_;
    std::optional<SharedLibrary> library_;
    std::string error_;
};

}  // namespace engine
