#pragma once

#include <string_view>

#include "platform/data/EnumNames.h"

// Why a level ended: a closed set. Its names are the "cause" of the autoplay's level line; each has one
// plain sentence for the win or the lose page (two lines at most).
//
// A win ("result":"win"):
//   share      the level ended by block count, the player holding at least as many as the rival
//   rivalCut   the rival died, a capture of the player's having taken its ground
//   rivalSelf  the rival died with no capture of the player's taking its ground (the rival keeps to
//              ground and dies only of the player's cuts, so the game never ends a level this way)
//   boats      every boat sailed off, each freed by the player
//   skip       the player skipped the level (the play page's skip), also after a loss
// A loss ("result":"lose"):
//   share      the level ended by block count, the rival holding more
//   trail      the player's trail was touched (a touch only cancels the excursion, so no level ends so
//              as the rules stand)
//   ground     the player's ground went from under it
//   obstacle   an obstacle knocked the player down
enum class WinCause { Share, RivalCut, RivalSelf, Boats, Skip };
enum class LoseCause { Share, Trail, Ground, Obstacle };

BOARDCUT_ENUM_NAMES(WinCause, {WinCause::Share, "share"}, {WinCause::RivalCut, "rivalCut"},
                    {WinCause::RivalSelf, "rivalSelf"}, {WinCause::Boats, "boats"}, {WinCause::Skip, "skip"})
BOARDCUT_ENUM_NAMES(LoseCause, {LoseCause::Share, "share"}, {LoseCause::Trail, "trail"},
                    {LoseCause::Ground, "ground"}, {LoseCause::Obstacle, "obstacle"})

std::string_view CauseSentence(WinCause _cause);   // what the win page tells the player
std::string_view CauseSentence(LoseCause _cause);  // what the lose page tells the player
