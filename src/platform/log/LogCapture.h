#pragma once

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace platform {

// Collects every log line while alive and restores the previous sink after; for tests and tools.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }        // ordinary lines, in order
    const std::vector<std::string>& Warnings() const { return warnings_; }  // warnings and errors
    bool Contains(const std::string& text) const;                           // any line or warning, exact
    void Clear();

private:
    std::vector<std::string> lines_;
    std::vector<std::string> warnings_;
    Log::Sink previous_;
};

}  // namespace platform
