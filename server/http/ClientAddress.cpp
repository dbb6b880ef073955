/*
 * Decides which address stands for a request's client and tests whether text is an IP address.
 * Peers and list entries are compared with the trusted set as exact text, so another spelling of
 * the same address does not match.
 */
#include "http/ClientAddress.h"

#include <arpa/inet.h>

#include <string_view>

namespace twinspot::server {

bool IsIpAddress(const std::string& text) {
    // Sized for the 16 bytes of IPv6, so the 4 of IPv4 fit too.
    unsigned char buffer[sizeof(in6_addr)];
    return inet_pton(AF_INET, text.c_str(), buffer) == 1 || inet_pton(AF_INET6, text.c_str(), buffer) == 1;
}

std::string ClientAddressOf(const std::string& peer, const std::string& forwardedFor,
                            const std::set<std::string>& trustedProxies) {
    if (trustedProxies.count(peer) == 0) {
        return peer;
    }
    std::string_view rest = forwardedFor;
    while (!rest.empty()) {
        const auto comma = rest.rfind(',');
        auto entry = comma == std::string_view::npos ? rest : rest.substr(comma + 1);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(0, comma);
        while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t')) {
            entry.remove_prefix(1);
        }
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t')) {
            entry.remove_suffix(1);
        }
        const std::string address(entry);
        // With P and Q trusted and P as the peer, the list "A, B, Q" skips Q and stops at B; A is
        // not looked at.
        if (trustedProxies.count(address) != 0) {
            continue;
        }
        return IsIpAddress(address) ? address : peer;
    }
    return peer;
}

} // namespace twinspot::server
