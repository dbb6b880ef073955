#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace twinspot {

enum class LogLevel {
    Debug,
    Info,
    Warning,
    Error
};

std::string_view ToString(LogLevel level);

// The game's log facade. Messages of a component take the form "[Component] message".
// Diagnostic lines can be switched off per component; warnings and errors always pass.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view message);

    static void Debug(std::string_view component, std::string_view message);
    static void Info(std::string_view component, std::string_view message);
    static void Warning(std::string_view component, std::string_view message);
    static void Error(std::string_view component, std::string_view message);
    // A diagnostic line: written at Debug level only while the component's diagnostics are on.
    static void Diagnostic(std::string_view component, std::string_view message);

    static void SetDiagnosticsEnabled(std::string_view component, bool enabled);
    static bool DiagnosticsEnabled(std::string_view component);

    static void SetMinimumLevel(LogLevel level);
    // Replaces where lines go (standard error by default); returns the previous sink.
    static Sink SetSink(Sink sink);

    // "[{component}] {message}"
    static std::string Compose(std::string_view component, std::string_view message);
};

// Redirects the log into memory for its lifetime; used by tests to check what was logged.
class ScopedLogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    bool Contains(std::string_view fragment) const;
    size_t Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    Log::Sink _previous;
};

} // namespace twinspot
