#pragma once

#include <cstdint>
#include <string>

namespace platform {
class Engine;
}

namespace app {

// A hash of the state a replay must reach: the active scene, the frame count, the coins, the outline's
// points, every character's position and captured blocks, and the free blocks left. Bitwise on floats:
// a replay either matches exactly or it does not.
class StateDigest {
  public:
    static std::uint64_t Of(const platform::Engine& engine);
    static std::string Line(const platform::Engine& engine);  // {"digest":"<hex>","frames":N,"scene":"..."}
};

}  // namespace app
