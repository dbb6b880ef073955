/*
 * Filters log lines by level and hands them to a replaceable sink, or to stderr when none is set.
 * The level methods join component and message and pass the line to Write; Diagnostic first asks
 * whether its component is silenced. The settings live in one process-wide state behind a mutex
 * that is not recursive, so no method calls another locking one while holding it.
 */
#include "core/log/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <set>

namespace twinspot {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::Info;
    // The transparent std::less<> lets find take a string_view without building a string.
    std::set<std::string, std::less<>> silenced;
    Log::Sink sink;
};

LogState& State() {
    // Built on first use, so logging also works during the construction of other static objects.
    static LogState state;
    return state;
}

void WriteToStderr(LogLevel level, std::string_view message) {
    // The lengths are passed because a string_view need not end in a null character.
    std::fprintf(stderr, "%.*s %.*s\n", static_cast<int>(ToString(level).size()), ToString(level).data(),
                 static_cast<int>(message.size()), message.data());
}

} // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "unknown";
}

void Log::Write(LogLevel level, std::string_view message) {
    Sink sink;
    {
        std::lock_guard lock(State().mutex);
        if (level < State().minimum) {
            return;
        }
        // A copy, so the sink being called stays valid even if another thread replaces it
        // meanwhile.
        sink = State().sink;
    }
    // The sink runs outside the lock so that it may log or change the sink itself.
    if (sink) {
        sink(level, message);
    } else {
        WriteToStderr(level, message);
    }
}

std::string Log::Compose(std::string_view component, std::string_view message) {
    std::string line;
    // The 3 covers the two brackets and the space: a component of 10 characters and a message of
    // 20 reserve 33.
    line.reserve(component.size() + message.size() + 3);
    line.append("[").append(component).append("] ").append(message);
    return line;
}

void Log::Debug(std::string_view component, std::string_view message) {
    Write(LogLevel::Debug, Compose(component, message));
}
void Log::Info(std::string_view component, std::string_view message) {
    Write(LogLevel::Info, Compose(component, message));
}
void Log::Warning(std::string_view component, std::string_view message) {
    Write(LogLevel::Warning, Compose(component, message));
}
void Log::Error(std::string_view component, std::string_view message) {
    Write(LogLevel::Error, Compose(component, message));
}

void Log::Diagnostic(std::string_view component, std::string_view message) {
    // Silencing affects diagnostics only; the other level methods do not consult the set.
    if (DiagnosticsEnabled(component)) {
        Write(LogLevel::Debug, Compose(component, message));
    }
}

void Log::SetDiagnosticsEnabled(std::string_view component, bool enabled) {
    std::lock_guard lock(State().mutex);
    if (enabled) {
        if (auto it = State().silenced.find(component); it != State().silenced.end()) {
            State().silenced.erase(it);
        }
    } else {
        // Silencing a component twice leaves one entry, so enabling it once is enough.
        State().silenced.emplace(component);
    }
}

bool Log::DiagnosticsEnabled(std::string_view component) {
    std::lock_guard lock(State().mutex);
    return State().silenced.find(component) == State().silenced.end();
}

void Log::SetMinimumLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minimum = level;
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // The swap leaves the former sink in the parameter, which is returned so the caller can
    // restore it; an empty one means stderr.
    std::swap(State().sink, sink);
    return sink;
}

ScopedLogCapture::ScopedLogCapture() {
    // The sink holds this object's address, so the capture must stay in place until its destructor
    // removes the sink. The text is copied because a view does not own its characters.
    _previous = Log::SetSink([this](LogLevel level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

// Puts back the sink found at construction, so nested captures must end in reverse order.
ScopedLogCapture::~ScopedLogCapture() { Log::SetSink(std::move(_previous)); }

bool ScopedLogCapture::Contains(std::string_view fragment) const {
    return std::any_of(_lines.begin(), _lines.end(),
                       [&](const Line& line) { return line.text.find(fragment) != std::string::npos; });
}

size_t ScopedLogCapture::Count(LogLevel level) const {
    return static_cast<size_t>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) { return line.level == level; }));
}

} // namespace twinspot
