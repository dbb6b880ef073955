#pragma once

#include <string>

#include <curl/curl.h>

namespace twinspot {

// The functions of libcurl that the HTTP exchange uses, from the library loaded the first time a remote
// backend is asked for rather than with the program: the embedded backend, which most runs play on, needs
// no HTTP, and libcurl brings two dozen libraries of its own (TLS, Kerberos, LDAP, SSH) that every start
// would load otherwise.
struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;

    // The library, loaded, resolved and globally initialised by the first call (from any thread) and kept
    // until the program ends; nullptr, with the reason in error, when it cannot be loaded or lacks a function.
    static const CurlLibrary* Load(std::string& error);
};

} // namespace twinspot
