#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"

namespace platform {
class Engine;
}
class Block;
class GameController;

namespace app {

// What the camera shows over the frames of play (the player's character in play, the level not decided
// yet), on the screen's aspect: the window's, or headless the UI's 9:16 screen. The board is its blocks
// still on it: the free ones, and a capture's until its sweep has taken them away, so that the sweep the
// player watches is not counted as board lost while the camera re-frames; its top is that of the blocks
// or of its outline, which runs half a block outside the blocks along a cut.
//   playerEdgeMin   the player's character's least distance to an edge of the screen (CharacterBox),
//                   a fraction of the width for the sides and of the height for the top and bottom
//   boardShareMin   the least share of the screen the board covers
//   skyMax          the most of the screen's height above the board
//   rivalOnScreen   the share of the frames with the rival's middle on the screen
//   partialShareMin the least board share on the frames where the board does not fit the screen whole
//                   and the camera stands at its framing (not while it moves to a new one: CameraFollow::Settled)
class ViewStats {
public:
    // The same over the frames before anything is captured: the level's own board, as designed.
    struct Opening {
        std::uint64_t frames = 0;
        float shareMin = 1.0f;
        std::uint64_t partialFrames = 0;
        float partialShareMin = 1.0f;
        bool rectangle = true;  // every board measured filled its bounding rectangle
    };
    struct Figures {
        std::uint64_t frames = 0;
        float playerEdgeMin = 1.0f;
        float boardShareMin = 1.0f;
        float skyMax = 0.0f;
        std::uint64_t rivalFrames = 0;  // frames with a rival in play
        std::uint64_t rivalSeen = 0;
        std::uint64_t partialFrames = 0;
        float partialShareMin = 1.0f;
        Opening opening;
    };

    void AfterFrame(const platform::Engine& engine);  // measures the frame if a level is in play
    const Figures& Measured() const { return figures_; }
    // "view":{the four figures above,"partialShareMin":..,"frames":..}, a figure null without a frame it
    // applies to.
    std::string Json() const;

private:
    void Follow(const platform::Engine& engine, GameController& game, float planeY);

    Figures figures_;
    platform::Ref<GameController> level_;  // the level whose blocks are held
    std::vector<std::pair<platform::Ref<Block>, platform::Vec2>> blocks_;
    std::vector<platform::Vec2> cells_;  // this frame's, reused
    float planeY_ = 0.0f;
};

}  // namespace app
