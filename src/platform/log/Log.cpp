/*
 * Sends each log line to the installed sink or, with none set, to the platform's default output.
 * Line, Warning and Error differ just in the level they pass to Write, which picks the destination
 * on every call, so a swapped sink takes effect from the next line. The default output is chosen
 * at build time: the browser console under Emscripten, stderr elsewhere.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <string>
#include <utility>

#include "platform/log/LogMarkup.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <unistd.h>
#endif

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(void, BoardcutConsoleLine, (const char* level, const char* line, const char* format, const char* styles), {
    var args = [UTF8ToString(level), UTF8ToString(line), UTF8ToString(format), UTF8ToString(styles).split('\n')];
    if (Module['logLine']) Module['logLine'].apply(null, args);
    else console[args[0]].apply(console, [args[2]].concat(args[3]));
});
// clang-format on
#endif

namespace platform {

namespace {

#ifdef __EMSCRIPTEN__
// To the browser's console at the line's own level, colour tags as styles; the page keeps the line as
// written (web/index.html, Module.logLine).
void WriteToConsole(const LogLevel level, const std::string_view text) {
    const char* method = level == LogLevel::Warning ? "warn" : level == LogLevel::Error ? "error" : "log";
    const LogMarkup::ConsoleLine styled = LogMarkup::Console(text);
    std::string styles;
    for (const std::string& style : styled.styles) styles += (styles.empty() ? "" : "\n") + style;
    // A string_view need not end in a null, so the text is copied for c_str; the temporary lives
    // until the call returns.
    BoardcutConsoleLine(method, std::string(text).c_str(), styled.format.c_str(), styles.c_str());
}
#else
// To stderr: on a terminal with the colour tags as its colours, elsewhere (a file, a pipe) as plain text.
void WriteToStderr(const LogLevel level, const std::string_view text) {
    // Asked once, at the first line written here, and kept for the rest of the run.
    static const bool terminal = isatty(fileno(stderr)) == 1;
    const char* tag = level == LogLevel::Warning ? "warning: " : level == LogLevel::Error ? "error: " : "";
    const char* tagColour = level == LogLevel::Warning ? "\x1b[33m" : "\x1b[31m";
    const std::string shown = terminal ? LogMarkup::Ansi(text) : LogMarkup::Plain(text);
    // An ordinary line has an empty tag and takes the other branch, so the red that tagColour
    // falls back to isn't printed for it.
    if (terminal && *tag) {
        std::fprintf(stderr, "%s%s\x1b[0m%s\n", tagColour, tag, shown.c_str());
    } else {
        std::fprintf(stderr, "%s%s\n", tag, shown.c_str());
    }
}
#endif

void WriteDefault(const LogLevel level, const std::string_view text) {
#ifdef __EMSCRIPTEN__
    WriteToConsole(level, text);
#else
    WriteToStderr(level, text);
#endif
}

// A static inside the function is built on first use, so logging works even from another file's
// static initialiser.
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

void Write(const LogLevel level, const std::string_view text) {
    const Log::Sink& sink = CurrentSink();
    if (sink) {
        sink(level, text);
    } else {
        WriteDefault(level, text);
    }
}

}  // namespace

void Log::Line(const std::string_view text) { Write(LogLevel::Line, text); }
void Log::Warning(const std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string_view text) { Write(LogLevel::Error, text); }

// The old sink is moved out to the caller, who can pass it back later to restore it.
Log::Sink Log::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

}  // namespace platform
