/*
 * Turns the argument list into Options or an error message. ParseCommandLine looks each argument
 * up in two tables: a switch sets the bool its member pointer names, and a value flag hands the
 * next argument to a setter that checks and stores it. Once the whole line is read,
 * CheckCombination refuses flags that do not go together. Parsing stops at the first error and a
 * setter may already have stored a bad value, so the options count only when the error is empty.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

#include "platform/core/ProjectSettings.h"

namespace app {

namespace {

// Reads whole numbers and succeeds only when the entire text was used, so "12x" and "" fail.
// from_chars skips no spaces and takes no plus sign, and for an unsigned type no minus sign
// either, so "--seed -1" is refused instead of wrapping around. Trailing characters are noticed
// after out has been written.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// The browser build's standard library reads only whole numbers with from_chars. strtof reads what
// from_chars reads and a little more, so the spaces and sign it would also take are refused first.
bool ParseNumber(const std::string& text, float& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0])) || text[0] == '+') return false;
    // strtof sets errno on a range error but never clears it, so an ERANGE left by an earlier call
    // would reject a good number.
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // "1e50" overflows a float and sets ERANGE; "0.02s" stops at the s, short of the end. Both are
    // refused with out untouched.
    if (errno == ERANGE || end != text.c_str() + text.size()) return false;
    out = value;
    return true;
}

// "540x960" splits at the first x into 540 and 960. A second x lands in the height text, so
// "540x960x2" fails there. Each side must be from 1 to 16384, but that is checked after w and h
// have been written.
bool ParseWindow(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

using ValueSetter = std::function<bool(Options&, const std::string&)>;

// Maps each flag that takes a value to a setter that returns false for a value it refuses. The
// counts and --fixed-dt are parsed into a local first, so a refused number never reaches Options.
// --levels and --level start at 1, while --frames accepts 0.
const std::map<std::string, ValueSetter>& ValueFlags() {
    static const std::map<std::string, ValueSetter> flags = {
        {"--levels", [](Options& o, const std::string& v) { int n = 0; if (!ParseNumber(v, n) || n < 1) return false; o.levels = n; return true; }},
        {"--level", [](Options& o, const std::string& v) { int n = 0; if (!ParseNumber(v, n) || n < 1) return false; o.level = n; return true; }},
        {"--frames", [](Options& o, const std::string& v) { std::uint64_t n = 0; if (!ParseNumber(v, n)) return false; o.frames = n; return true; }},
        {"--seed", [](Options& o, const std::string& v) { return ParseNumber(v, o.seed); }},
        {"--fixed-dt", [](Options& o, const std::string& v) { float s = 0; if (!ParseNumber(v, s) || !platform::ProjectSettings::StepInRange(s)) return false; o.fixedDt = s; return true; }},
        {"--data-dir", [](Options& o, const std::string& v) { if (v.empty()) return false; o.dataDir = v; return true; }},
        {"--assets", [](Options& o, const std::string& v) { if (v.empty()) return false; o.assetsDir = v; return true; }},
        {"--screenshot", [](Options& o, const std::string& v) { if (v.empty()) return false; o.screenshot = v; return true; }},
        {"--record", [](Options& o, const std::string& v) { if (v.empty()) return false; o.record = v; return true; }},
        {"--replay", [](Options& o, const std::string& v) { if (v.empty()) return false; o.replay = v; return true; }},
        {"--window", [](Options& o, const std::string& v) { o.windowGiven = true; return ParseWindow(v, o.windowWidth, o.windowHeight); }},
    };
    return flags;
}

// Pointers to members let a single line in the parser set whichever bool the switch names.
// Switches only turn things on, so repeating one changes nothing.
const std::map<std::string, bool Options::*>& SwitchFlags() {
    static const std::map<std::string, bool Options::*> flags = {
        {"--headless", &Options::headless}, {"--autoplay", &Options::autoplay}, {"--idle", &Options::idle},
        {"--help", &Options::help},
        {"--version", &Options::version},   {"--fullscreen", &Options::fullscreen},
        {"--debug-overlay", &Options::debugOverlay},
        {"--stats", &Options::stats},
    };
    return flags;
}

// Flags that say nothing, or cannot be done, without another or beside another.
std::string CheckCombination(const Options& o) {
    // The first test that fails gives the message: --levels with --idle but no --autoplay reports
    // --levels.
    if (o.levels && !o.autoplay) return "--levels needs --autoplay (a player's run ends when the player says)";
    if (o.idle && !o.autoplay) return "--idle needs --autoplay";
    if (o.screenshot && o.headless)
        return "--screenshot needs a window (drop --headless; under Xvfb, or with SDL_VIDEODRIVER=offscreen "
               "where there is no display)";
    return "";
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (const auto sw = SwitchFlags().find(arg); sw != SwitchFlags().end()) {
            result.options.*(sw->second) = true;
            continue;
        }
        const auto flag = ValueFlags().find(arg);
        if (flag == ValueFlags().end()) {
            result.error = "unknown argument: " + arg;
            return result;
        }
        // Checked before the value is read, because args[++i] would run past the end when a value
        // flag comes last.
        if (i + 1 >= args.size()) {
            result.error = arg + " needs a value";
            return result;
        }
        // Stepping i here keeps the loop from reading the value as a flag. The next argument is
        // taken whatever it looks like: "--data-dir --idle" names a folder called --idle.
        if (!flag->second(result.options, args[++i])) {
            result.error = "bad value for " + arg + ": " + args[i];
            return result;
        }
    }
    // Done after the loop so that flags may come in any order: --levels may stand before the
    // --autoplay it needs.
    result.error = CheckCombination(result.options);
    return result;
}

// Written by hand, so a change to the flag tables, the accepted ranges or the defaults in Options
// has to be repeated here.
std::string Usage() {
    return "usage: boardcut [--headless] [--autoplay] [--idle] [--levels N] [--level N] [--frames N] [--seed S]\n"
           "                [--fixed-dt SEC] [--data-dir DIR] [--assets DIR] [--screenshot FILE] [--window WxH]\n"
           "                [--fullscreen] [--stats] [--debug-overlay] [--record FILE] [--replay FILE]\n"
           "                [--help] [--version]\n"
           "  --headless         no window, no sound: runs at full speed (1/60 s frames unless --fixed-dt)\n"
           "  --autoplay         a bot plays; one JSON line per level, a summary line at the end\n"
           "  --idle             with --autoplay: the bot only taps the buttons, never steers or skips\n"
           "  --levels N         with --autoplay: stop after N levels\n"
           "  --level N          start at the level with build index N (1 and up) instead of the saved one;\n"
           "                     the saved level changes only if that level is won\n"
           "  --frames N         stop after N frames\n"
           "  --seed S           seed of the random source (default 0)\n"
           "  --fixed-dt SEC     fixed frame delta in seconds (0.001 to 0.1, the physics step's range):\n"
           "                     reproducible runs\n"
           "  --data-dir DIR     where saved data lives (default $XDG_DATA_HOME/boardcut or\n"
           "                     ~/.local/share/boardcut)\n"
           "  --assets DIR       the assets folder (default: the one beside the program, then ./assets)\n"
           "  --screenshot FILE  write the last frame drawn as PNG, however the run ends (needs a window)\n"
           "  --window WxH       window size in pixels (default 540x960, portrait, shrunk to fit the display);\n"
           "                     the window can be resized and the layout follows; headless, the screen\n"
           "                     the UI and the view are laid out for (default 540x960)\n"
           "  --fullscreen       full screen window\n"
           "  --stats            on exit, print the frame-time median, p95 and p99, the start-up time\n"
           "                     (process start to the first frame of a level) and the view's figures\n"
           "                     over the frames of play as one JSON line\n"
           "  --debug-overlay    show the developer overlay (frame rate; holds the game to 10 fps);\n"
           "                     F3 shows and hides it in a window\n"
           "  --record FILE      write the run's seed, frame delta and input to a replay file (needs\n"
           "                     --fixed-dt in a window); prints the state digest line at the end\n"
           "  --replay FILE      play a replay file back (headless or in a window) in a fresh temporary data\n"
           "                     folder and print the state digest line; a file from another build or a\n"
           "                     damaged one is refused (exit 1)\n";
}

}  // namespace app
