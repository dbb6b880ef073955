/*
 * Opens libcurl at run time and hands out a table of its functions. The first Load builds one
 * LoadedCurl, which opens the library, looks up each function by name and runs the global
 * initialisation. A failure at any of these steps leaves _object null and a reason in _error,
 * which Load passes on.
 */
#include "platform/backend/client/CurlLibrary.h"

#include <dlfcn.h>

namespace twinspot {
namespace {

constexpr const char* LIBRARY = "libcurl.so.4";

// The loaded library for the rest of the run. Never unloaded: the libraries it brought may have left work
// for the program's exit.
class LoadedCurl {
public:
    LoadedCurl() {
        // RTLD_NOW binds the library's functions here, so an unresolved one fails the load instead
        // of a later call.
        _object = ::dlopen(LIBRARY, RTLD_NOW | RTLD_LOCAL);
        if (_object == nullptr) {
            // Read once into a variable, because dlerror clears its message when called.
            const char* reason = ::dlerror();
            _error = std::string("cannot load ") + LIBRARY + ": " + (reason != nullptr ? reason : "unknown reason");
            return;
        }
        // The chain stops at the first missing function, so _error names that one.
        const bool resolved =
            Resolve(_functions.global_init, "curl_global_init") && Resolve(_functions.easy_init, "curl_easy_init") &&
            Resolve(_functions.easy_setopt, "curl_easy_setopt") &&
            Resolve(_functions.easy_perform, "curl_easy_perform") &&
            Resolve(_functions.easy_getinfo, "curl_easy_getinfo") &&
            Resolve(_functions.easy_strerror, "curl_easy_strerror") &&
            Resolve(_functions.easy_cleanup, "curl_easy_cleanup") &&
            Resolve(_functions.slist_append, "curl_slist_append") &&
            Resolve(_functions.slist_free_all, "curl_slist_free_all");
        if (!resolved) {
            ::dlclose(_object);
            _object = nullptr;
            return;
        }
        if (const CURLcode code = _functions.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
            // The text is copied before the library closes, since it lives inside the library.
            _error = std::string("libcurl does not start: ") + _functions.easy_strerror(code);
            ::dlclose(_object);
            _object = nullptr;
        }
    }
    LoadedCurl(const LoadedCurl&) = delete;
    LoadedCurl& operator=(const LoadedCurl&) = delete;

    const CurlLibrary* Functions() const { return _object != nullptr ? &_functions : nullptr; }
    const std::string& Error() const { return _error; }

private:
    // Function is deduced from the table's field, so each address is cast to the type curl.h
    // declares for it.
    template <class Function>
    bool Resolve(Function& function, const char* name) {
        void* address = ::dlsym(_object, name);
        if (address == nullptr) {
            _error = std::string(LIBRARY) + " has no " + name;
            return false;
        }
        // The one way from a looked-up symbol to a callable function.
        function = reinterpret_cast<Function>(address);
        return true;
    }

    void* _object = nullptr;
    CurlLibrary _functions;
    std::string _error;
};

} // namespace

const CurlLibrary* CurlLibrary::Load(std::string& error) {
    // A local static is built once even when several threads arrive together. A failed load is
    // kept as well: later calls return the same reason without trying again.
    static const LoadedCurl curl;
    if (curl.Functions() == nullptr) {
        error = curl.Error();
    }
    return curl.Functions();
}

} // namespace twinspot
