#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "bot/BoardView.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform
class EnemyControll;

// Reads the running level into a BoardView through the game's public state: the outline's points, the
// free-block grid, the rival's character and the objects tagged "obstacle". Obstacles are followed from
// frame to frame (Track, every frame) so that each has a velocity.
class BoardReader {
public:
    explicit BoardReader(const platform::Engine& engine) : engine_(engine) {}

    void Track(float deltaTime);                // every frame: the obstacles' positions and velocities
    // The level as it is now, in the reader's own view: valid until the next Read, which updates it in
    // place (the ring and the free blocks only when they changed).
    BoardView& Read(const EnemyControll* rival);
    void Forget() { tracked_.clear(); }         // a new level

private:
    struct Tracked {
        platform::Ref<platform::SceneObject> object;
        platform::Vec3 position;
        platform::Vec3 velocity;
    };

    void ReadBoard();

    const platform::Engine& engine_;
    std::vector<Tracked> tracked_;
    std::vector<Tracked> trackedNext_;  // Track's buffer for the next frame's, kept for its storage
    // The view; its outline's ring and free blocks as last read, and what they were read from: they
    // change only at a capture, while the bot reads the board at every grid point it comes to.
    BoardView board_;
    std::vector<platform::Vec3> outline_;
    std::uint64_t freeVersion_ = 0;  // of the grid read; 0: none
};
