#include "platform/log/Log.h"

#include <cstdio>
#include <utility>

namespace platform {

namespace {

void WriteToStderr(const LogLevel level, const std::string_view text) {
    const char* tag = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
    std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
}

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(const LogLevel level, const std::string_view text) {
    const Log::Sink& sink = CurrentSink();
    if (sink) {
        sink(level, text);
    } else {
        WriteToStderr(level, text);
    }
}

}  // namespace

void Log::Line(const std::string_view text) { Write(LogLevel::Line, text); }
void Log::Warning(const std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string_view text) { Write(LogLevel::Error, text); }

Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace platform
