/*
 * Installs a sink that sorts lines into two lists, and puts the previous sink back on destruction.
 * Nested captures must therefore end in reverse order of creation.
 */
#include "platform/log/LogCapture.h"

#include <algorithm>

namespace platform {

LogCapture::LogCapture() {
    // The sink captures this, so the object must stay where it is.
    previous_ = Log::SetSink([this](const LogLevel level, const std::string_view text) {
        (level == LogLevel::Line ? lines_ : warnings_).emplace_back(text);
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

bool LogCapture::Contains(const std::string& text) const {
    return std::find(lines_.begin(), lines_.end(), text) != lines_.end() ||
           std::find(warnings_.begin(), warnings_.end(), text) != warnings_.end();
}

void LogCapture::Clear() {
    lines_.clear();
    warnings_.clear();
}

}  // namespace platform
