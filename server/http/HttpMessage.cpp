/*
 * Turns received bytes into an HttpRequest and an HttpResponse back into bytes. ParseHttpRequest
 * keeps no state between calls: it reads the buffer from the start each time, so the same call can
 * be repeated as bytes arrive. It checks the size of the head, then the request line, the headers
 * and the declared body length, and the first failed check decides the refusal status. The
 * caller's request is written only when the outcome is Complete.
 */
#include "http/HttpMessage.h"

#include <algorithm>
#include <charconv>

namespace twinspot::server {

namespace {

// Maps ASCII letters only and ignores the locale, so bytes from 0x80 up pass through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view left, std::string_view right) {
    return left.size() == right.size() &&
           std::equal(left.begin(), left.end(), right.begin(), [](char a, char b) { return Lower(a) == Lower(b); });
}

// The characters allowed in a method or a header name. NUL fails as well, because the view made
// from the literal leaves out its terminator.
bool IsTokenChar(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    return byte < 0x80 && std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// Strips spaces and tabs only. A stray CR or LF stays in the text, so the header loop can still
// find and refuse it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Whether a comma-separated header value lists `token` (any case).
bool ListsToken(std::string_view value, std::string_view token) {
    while (!value.empty()) {
        const auto comma = value.find(',');
        // Without a further comma the position is npos and substr takes the whole rest, so the
        // last item is compared too. "keep-alive, Close" is tested as "keep-alive" and then as
        // "Close".
        if (EqualsIgnoringCase(Trim(value.substr(0, comma)), token)) {
            return true;
        }
        if (comma == std::string_view::npos) {
            break;
        }
        value.remove_prefix(comma + 1);
    }
    return false;
}

HttpParse Refuse(int status) {
    HttpParse parse;
    parse.Outcome = HttpParse::State::Refused;
    parse.Status = status;
    return parse;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : Headers) {
        if (EqualsIgnoringCase(key, name)) {
            return value;
        }
    }
    return {};
}

std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2 and fails as 2 >= 2, while "%41"
        // has size 3 and passes.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = HexDigit(text[i + 1]);
        const int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "%2F" gives 2 * 16 + 15 = 47, a slash, so decoded text can hold separators that were not
        // visible in the raw target. The skip of two plus the loop's own step passes the whole
        // escape.
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    return out;
}

HttpParse ParseHttpRequest(std::string_view buffer, const HttpLimits& limits, HttpRequest& out) {
    const auto headEnd = buffer.find("\r\n\r\n");
    if (headEnd == std::string_view::npos) {
        // With a limit of 16384, exactly 16384 bytes without a blank line still wait for more, and
        // one byte further is refused. This bounds how much a head that never ends can make the
        // caller keep.
        return buffer.size() > limits.MaxHeaderBytes ? Refuse(431) : HttpParse{};
    }
    if (headEnd + 4 > limits.MaxHeaderBytes) {
        return Refuse(431);
    }
    const auto head = buffer.substr(0, headEnd);
    const auto lineEnd = head.find("\r\n");
    const auto requestLine = head.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 6 characters from
    // position 4. A missing or a third space refuses the line.
    const auto secondSpace = requestLine.find(' ', firstSpace == std::string_view::npos ? 0 : firstSpace + 1);
    if (firstSpace == std::string_view::npos || secondSpace == std::string_view::npos ||
        requestLine.find(' ', secondSpace + 1) != std::string_view::npos) {
        return Refuse(400);
    }
    const auto method = requestLine.substr(0, firstSpace);
    const auto target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    const auto version = requestLine.substr(secondSpace + 1);
    if (method.empty() || !std::all_of(method.begin(), method.end(), IsTokenChar)) {
        return Refuse(400);
    }
    if (version != "HTTP/1.1" && version != "HTTP/1.0") {
        // "HTTP/2.0" names a protocol version not spoken here and gets 505; text that does not
        // start with "HTTP/" is malformed and gets 400.
        return Refuse(version.starts_with("HTTP/") ? 505 : 400);
    }
    if (target.empty() || target.front() != '/') {
        return Refuse(400);
    }
    // The query is cut off before decoding, so that an escaped question mark stays part of the
    // path: "/a%3Fb?c=1" becomes "/a?b".
    const auto decoded = PercentDecode(target.substr(0, target.find('?')));
    if (!decoded) {
        return Refuse(400);
    }

    HttpRequest request;
    request.Method = std::string(method);
    request.Path = *decoded;
    // Kept optional so that a repeated header can be told from a first one, even when the first
    // value was 0.
    std::optional<std::size_t> contentLength;
    std::string connection;
    auto rest = lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);
    while (!rest.empty()) {
        const auto end = rest.find("\r\n");
        const auto line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        const auto colon = line.find(':');
        // No folded lines, no empty names, no space before the colon.
        if (colon == std::string_view::npos || colon == 0 ||
            !std::all_of(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(colon), IsTokenChar)) {
            return Refuse(400);
        }
        std::string name(line.substr(0, colon));
        std::transform(name.begin(), name.end(), name.begin(), Lower);
        const auto value = Trim(line.substr(colon + 1));
        // Lines are split at CRLF pairs only, so a lone CR or LF can still sit inside a value
        // here.
        if (std::any_of(value.begin(), value.end(),
                        [](char c) { return c == '\0' || c == '\r' || c == '\n'; })) {
            return Refuse(400);
        }
        if (name == "content-length") {
            std::size_t length = 0;
            const auto [at, error] = std::from_chars(value.data(), value.data() + value.size(), length);
            // The digits must fill the whole value: "12a", "+5" and a number too large for size_t
            // are refused. Repeated headers pass only when they agree, since two lengths would
            // leave the end of the body ambiguous.
            if (value.empty() || error != std::errc() || at != value.data() + value.size() ||
                (contentLength && *contentLength != length)) {
                return Refuse(400);
            }
            contentLength = length;
        } else if (name == "transfer-encoding") {
            // Bodies are small and always sent with their length; chunked bodies are not taken.
            return Refuse(411);
        } else if (name == "connection") {
            connection = std::string(value);
        } else if (name == "expect") {
            if (!EqualsIgnoringCase(value, "100-continue")) {
                return Refuse(417);
            }
            request.ExpectsContinue = true;
        }
        request.Headers.emplace_back(std::move(name), std::string(value));
    }
    // HTTP/1.1 connections persist unless "close" is listed; HTTP/1.0 connections close unless
    // "keep-alive" is listed.
    request.KeepAlive = version == "HTTP/1.1" ? !ListsToken(connection, "close") : ListsToken(connection, "keep-alive");

    const auto length = contentLength.value_or(0);
    // Tests the declared length, so an oversized body is refused before it has arrived.
    if (length > limits.MaxBodyBytes) {
        return Refuse(413);
    }
    HttpParse parse;
    parse.HeadComplete = true;
    parse.ExpectsContinue = request.ExpectsContinue;
    const auto bodyStart = headEnd + 4;
    // The subtraction cannot wrap, because the blank line was found inside the buffer. With the
    // body starting at 44, a length of 10 and 50 bytes received, 6 < 10 answers Incomplete with
    // HeadComplete set.
    if (buffer.size() - bodyStart < length) {
        return parse;
    }
    request.Body = std::string(buffer.substr(bodyStart, length));
    out = std::move(request);
    parse.Outcome = HttpParse::State::Complete;
    // Bytes after this point belong to the next request on the connection and are left for the
    // caller.
    parse.Consumed = bodyStart + length;
    return parse;
}

// A status without its own case takes the phrase of its class: 422 reads "Bad Request" and 502
// "Internal Server Error".
const char* HttpReason(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Payload Too Large";
    case 417: return "Expectation Failed";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return status < 500 ? "Bad Request" : "Internal Server Error";
    }
}

// The body length is measured here, so a client on a kept connection knows where the response
// ends. Extra headers should not repeat Content-Type, Content-Length or Connection, which are
// written here already.
std::string FormatHttpResponse(const HttpResponse& response, bool keepAlive) {
    std::string text;
    text.reserve(response.Body.size() + 160);
    text += "HTTP/1.1 ";
    text += std::to_string(response.Status);
    text += ' ';
    text += HttpReason(response.Status);
    text += "\r\nContent-Type: ";
    text += response.ContentType;
    text += "\r\nContent-Length: ";
    text += std::to_string(response.Body.size());
    for (const auto& [name, value] : response.Headers) {
        text += "\r\n";
        text += name;
        text += ": ";
        text += value;
    }
    text += keepAlive ? "\r\nConnection: keep-alive\r\n\r\n" : "\r\nConnection: close\r\n\r\n";
    text += response.Body;
    return text;
}

} // namespace twinspot::server
