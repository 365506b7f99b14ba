#include "match/EndCause.h"

// Broken by hand where a line of the end pages' message ends, so that no word is left alone on a line.

std::string_view CauseSentence(const WinCause _cause) {
    switch (_cause) {
        case WinCause::Share: return "You hold at least as much\nof the board as the rival.";
        case WinCause::RivalCut: return "You cut the ground\nfrom under the rival.";
        case WinCause::RivalSelf: return "The rival ran out\nof ground.";
        case WinCause::Boats: return "You freed every boat.";
        case WinCause::Skip: return "You skipped this level.";
    }
    return {};
}

std::string_view CauseSentence(const LoseCause _cause) {
    switch (_cause) {
        case LoseCause::Share: return "The rival holds more\nof the board.";
        case LoseCause::Trail: return "Your trail was cut.";
        case LoseCause::Ground: return "The ground went\nfrom under you.";
        case LoseCause::Obstacle: return "An obstacle hit you.";
    }
    return {};
}
