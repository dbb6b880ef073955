/*
 * Turns one BackendCall into a blocking libcurl POST and its outcome into a BackendReply. The call
 * operator gets the library table, builds headers and URL, performs the transfer, and lets two
 * callbacks fill the reply's body and the captured retry delay while it runs. A failure before or
 * during the transfer is told through TransportError; an answer with any HTTP status, 4xx and 5xx
 * included, fills HttpStatus instead.
 */
#include "platform/backend/client/HttpExchange.h"

#include <cctype>
#include <memory>

#include "platform/backend/client/CurlLibrary.h"

namespace twinspot {
namespace {

// libcurl may hand over one body in several pieces, so each is appended. Returning a number other
// than size * count would make libcurl abort the transfer with a write error.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

struct HeaderCapture {
    std::optional<int> retryAfter;
};

std::size_t ReadHeader(char* data, std::size_t size, std::size_t count, void* target) {
    // The data libcurl passes is not null-terminated, so the line is built from its length.
    const std::string line(data, size * count);
    constexpr std::string_view NAME = "retry-after:";
    if (line.size() > NAME.size()) {
        std::string lower = line.substr(0, NAME.size());
        for (auto& c : lower) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        if (lower == NAME) {
            try {
                // For "Retry-After: 120\r\n" the text after the 12 characters of NAME is "
                // 120\r\n"; stoi skips the space and stops at the line end, giving 120. A value
                // that starts with no number, such as a date, throws and leaves retryAfter unset.
                static_cast<HeaderCapture*>(target)->retryAfter = std::stoi(line.substr(NAME.size()));
            } catch (const std::exception&) {
                // A malformed header is ignored: the body's retryAfterSeconds still tells.
            }
        }
    }
    return size * count;
}

using CurlHandle = std::unique_ptr<CURL, decltype(CurlLibrary::easy_cleanup)>;
using HeaderList = std::unique_ptr<curl_slist, decltype(CurlLibrary::slist_free_all)>;

} // namespace

HttpExchange::HttpExchange(std::string baseUrl, std::chrono::seconds timeout)
    : _baseUrl(std::move(baseUrl)), _timeout(timeout) {
    while (!_baseUrl.empty() && _baseUrl.back() == '/') {
        _baseUrl.pop_back();
    }
}

std::string HttpExchange::TitleBaseUrl(const std::string& titleId) { return "https://" + titleId + ".playfabapi.com"; }

BackendReply HttpExchange::operator()(const BackendCall& call) const {
    BackendReply reply;
    std::string loadError;
    const CurlLibrary* lib = CurlLibrary::Load(loadError);
    if (lib == nullptr) {
        reply.TransportError = loadError;
        return reply;
    }
    CurlHandle curl(lib->easy_init(), lib->easy_cleanup);
    if (!curl) {
        reply.TransportError = "cannot start an HTTP request";
        return reply;
    }
    HeaderList headers(nullptr, lib->slist_free_all);
    auto addHeader = [&headers, lib](const std::string& header) {
        if (curl_slist* list = lib->slist_append(headers.get(), header.c_str())) {
            // Appending to a non-empty list returns the same head, so ownership is released first;
            // a plain reset would free the list just extended. On a null result the old list stays
            // owned.
            headers.release();
            headers.reset(list);
        }
    };
    addHeader("Content-Type: application/json");
    if (!call.SessionTicket.empty()) {
        addHeader("X-Authorization: " + call.SessionTicket);
    }
    // The identity provider's sign-in lives beside the Client API: /Identity/{Provider}/Login.
    const bool identity = call.Operation.starts_with("Identity/");
    // "GetAccountInfo" becomes {baseUrl}/Client/GetAccountInfo, while "Identity/Google/Login"
    // becomes {baseUrl}/Identity/Google/Login.
    const std::string url = _baseUrl + (identity ? "/" : "/Client/") + call.Operation;
    HeaderCapture captured;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    lib->easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    lib->easy_setopt(curl.get(), CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the body, so call.Body must stay unchanged until
    // easy_perform returns. The explicit size below spares it from measuring the text with strlen.
    lib->easy_setopt(curl.get(), CURLOPT_POSTFIELDS, call.Body.c_str());
    lib->easy_setopt(curl.get(), CURLOPT_POSTFIELDSIZE, static_cast<long>(call.Body.size()));
    lib->easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    lib->easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
    lib->easy_setopt(curl.get(), CURLOPT_WRITEDATA, &reply.Body);
    lib->easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, &ReadHeader);
    lib->easy_setopt(curl.get(), CURLOPT_HEADERDATA, &captured);
    lib->easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    lib->easy_setopt(curl.get(), CURLOPT_TIMEOUT, static_cast<long>(_timeout.count()));
    lib->easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 5L);
    // Keeps libcurl from using signals for its timeouts, which matters in a process with several
    // threads.
    lib->easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    lib->easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");

    const CURLcode result = lib->easy_perform(curl.get());
    if (result != CURLE_OK) {
        // The buffer can stay empty on some failures, so the general text for the result code
        // stands in. A partly received body is dropped.
        reply.TransportError = errorBuffer[0] != '\0' ? errorBuffer : lib->easy_strerror(result);
        reply.Body.clear();
        return reply;
    }
    long status = 0;
    lib->easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &status);
    reply.HttpStatus = static_cast<int>(status);
    reply.RetryAfterSeconds = captured.retryAfter;
    return reply;
}

} // namespace twinspot
