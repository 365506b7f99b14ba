#pragma once

#include <map>
#include <string>
#include <string_view>

#include "app/FrameStats.h"

namespace app {

// --stats' frame times by the page on show, to compare what each page costs with a frame of play: "menu"
// (the level's menu), "settings" (its settings open), "play", "win" and "lose". A frame counts for the
// page on top among those shown (on, or turning on or off: a page's fade is what the player sees of it);
// frames under the loading page count for none.
class PageStats {
public:
    void AddFrame(double milliseconds);
    // "pages":{"play":{"frames":...,"medianMs":...,"p95Ms":...,"p99Ms":...},...}: the pages seen, by name.
    std::string Json() const;

    static std::string_view Shown();  // the page's name, or empty

private:
    std::map<std::string_view, FrameStats> pages_;
};

}  // namespace app
