#pragma once

#include <string>
#include <string_view>

namespace twinspot {

// Logs an error about a resource (a missing font, an unreadable image) the first time it happens for
// that path; later failures with the same path stay quiet. Thread-safe.
void ReportMissingOnce(std::string_view component, const std::string& path, std::string_view reason);

} // namespace twinspot
