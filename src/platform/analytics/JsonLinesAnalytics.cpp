#include "platform/analytics/JsonLinesAnalytics.h"

#include <nlohmann/json.hpp>

#include "core/log/Log.h"

namespace twinspot {

JsonLinesAnalyticsFile::JsonLinesAnalyticsFile(std::filesystem::path path) : _path(std::move(path)) {}

JsonLinesAnalyticsFile::~JsonLinesAnalyticsFile() { Flush(); }

void JsonLinesAnalyticsFile::Append(const std::string& service, const std::string& name,
                                    const AnalyticsParams* params) {
    // nlohmann's ordered_json keeps the parameters in the order they were given.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    if (params) {
        for (const auto& [key, value] : *params) {
            std::visit([&values, &key](const auto& v) { values[key] = v; }, value);
        }
    }
    nlohmann::ordered_json line = {{"service", service}, {"event", name}, {"params", std::move(values)}};
    // Invalid UTF-8 in a text is replaced rather than failing the whole line.
    _pending.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void JsonLinesAnalyticsFile::Flush() {
    if (_pending.empty()) {
        return;
    }
    std::ofstream out(_path, std::ios::app | std::ios::binary);
    for (const auto& line : _pending) {
        out << line << '\n';
    }
    out.flush();
    if (!out) {
        Log::Error("Analytics", "cannot append to " + _path.string());
        return;
    }
    _pending.clear();
}

} // namespace twinspot
