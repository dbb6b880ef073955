#pragma once

#include <set>
#include <string>

namespace twinspot::server {

// The address a request's limits are keyed by. A request from one of the trusted proxies names its client in
// X-Forwarded-For: each proxy appends the peer it saw, so the list is read from the right, past the trusted
// proxies, to the first address they did not write themselves. Anyone else's X-Forwarded-For is ignored, and so is
// a list whose entry there is not an address.
std::string ClientAddressOf(const std::string& peer, const std::string& forwardedFor,
                            const std::set<std::string>& trustedProxies);

// Whether the text is an IPv4 or IPv6 address.
bool IsIpAddress(const std::string& text);

} // namespace twinspot::server
