#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The sprites the UI draws procedurally (as distance fields in the UI shader), by the names images use.
enum class ProceduralSprite { Rectangle, Rounded, Circle, Play, Replay, Skip, Coin, Lock, Unlock, Settings, Sound, SoundOff,
                              Music, MusicOff, Pointer };

std::optional<ProceduralSprite> ProceduralSpriteNamed(std::string_view name);  // "" is Rectangle; unknown: nullopt

}  // namespace platform
