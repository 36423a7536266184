#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

std::optional<SharedLibrary> SharedLibrary::Open(const std::string& name, std::string* error) {
    // dlopen takes an empty name for the program itself, whose lookups then reach every loaded library.
    if (name.empty()) {
        if (error) *error = "cannot load a library without a name";
        return std::nullopt;
    }
    // Lazy binding: only the functions actually called get resolved. Local: the library's symbols do not
    // take part in resolving anyone else's.
    void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        if (error) *error = "cannot load " + name + " (" + (why ? why : "unknown reason") + ")";
        return std::nullopt;
    }
    return SharedLibrary(handle, name);
}

std::optional<SharedLibrary> SharedLibrary::OpenIfLoaded(const std::string& name) {
    if (name.empty()) return std::nullopt;
    void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle) return std::nullopt;
    return SharedLibrary(handle, name);
}

void* SharedLibrary::Find(const char* symbol, std::string* error) const {
    dlerror();
    void* address = dlsym(handle_, symbol);
    if (!address && error) *error = name_ + " has no function " + symbol;
    return address;
}

SymbolBinder& SymbolBinder::Library(const std::string& name) {
    if (Ok()) {
        libraryName_ = name;
        library_.reset();
    }
    return *this;
}

void* SymbolBinder::Find(const char* symbol) {
    if (!Ok()) return nullptr;
    if (!library_ && libraryName_) {
        library_ = SharedLibrary::Open(*libraryName_, &error_);
        if (!library_) return nullptr;
    }
    if (!library_) {
        error_ = std::string("no library given to look up ") + symbol + " in";
        return nullptr;
    }
    return library_->Find(symbol, &error_);
}

}  // namespace engine
