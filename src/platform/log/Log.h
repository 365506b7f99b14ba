#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Line, Warning, Error };

// The log service (a service locator): callers write whole lines, prefixes included; the sink decides
// where they go. By default lines go to stderr (a warning or error with its tag, the colour tags as the
// terminal's colours or dropped, see LogMarkup), in a browser to the console at their level; tests swap
// the sink with LogCapture, which keeps the lines as written.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Line(std::string_view text);     // an ordinary log line
    static void Warning(std::string_view text);  // a warning
    static void Error(std::string_view text);    // an error the run survives
    static Sink SetSink(Sink sink);              // returns the previous sink; null restores stderr
};

}  // namespace platform
