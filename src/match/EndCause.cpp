#include "match/EndCause.h"

std::string_view CauseSentence(const WinCause _cause) {
    switch (_cause) {
        case WinCause::Share: return "You hold at least as much of the board as the rival.";
        case WinCause::RivalCut: return "You cut the ground from under the rival.";
        case WinCause::RivalSelf: return "The rival ran out of ground.";
        case WinCause::Boats: return "You freed every boat.";
        case WinCause::Skip: return "You skipped this level.";
    }
    return {};
}

std::string_view CauseSentence(const LoseCause _cause) {
    switch (_cause) {
        case LoseCause::Share: return "The rival holds more of the board.";
        case LoseCause::Trail: return "Your trail was cut.";
        case LoseCause::Ground: return "The ground went from under you.";
        case LoseCause::Obstacle: return "An obstacle knocked you down.";
    }
    return {};
}
