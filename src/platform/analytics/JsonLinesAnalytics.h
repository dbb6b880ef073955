#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsEvent.h"

namespace twinspot {

// The analytics services of the desktop build: every event becomes one JSON object per line in a file
// ("analytics.jsonl" in the data folder): {"service":…,"event":…,"params":{…}}. Lines are buffered in
// memory and appended when a service sends its buffer or the writer goes away.
class JsonLinesAnalyticsFile {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    explicit JsonLinesAnalyticsFile(std::filesystem::path path);
    ~JsonLinesAnalyticsFile();
    JsonLinesAnalyticsFile(const JsonLinesAnalyticsFile&) = delete;
    JsonLinesAnalyticsFile& operator=(const JsonLinesAnalyticsFile&) = delete;

    void Append(const std::string& service, const std::string& name, const AnalyticsParams* params);
    // Appends the buffered lines; a failure is logged once per flush and the lines are kept for the next.
    void Flush();

private:
    std::filesystem::path _path;
    std::vector<std::string> _pending;
};

// One named service writing into the shared file.
class JsonLinesAnalyticsService final : public IAnalyticsService {
public:
    JsonLinesAnalyticsService(JsonLinesAnalyticsFile& file, std::string service)
        : _file(file), _service(std::move(service)) {}

    void ReportEvent(const std::string& name, const AnalyticsParams* params) override {
        _file.Append(_service, name, params);
    }
    void SendEventsBuffer() override { _file.Flush(); }

private:
    JsonLinesAnalyticsFile& _file;
    std::string _service;
};

} // namespace twinspot
