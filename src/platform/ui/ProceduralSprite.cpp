/*
 * Turns the sprite name an image carries into the enum value for it by searching a fixed
 * compile-time table.
 */
#include "platform/ui/ProceduralSprite.h"

#include <array>
#include <utility>

namespace platform {

std::optional<ProceduralSprite> ProceduralSpriteNamed(const std::string_view name) {
    // The array size has to follow the list: one entry too many does not compile, one too few
    // leaves an empty pair at the end.
    static constexpr std::array<std::pair<std::string_view, ProceduralSprite>, 15> kNames{{
        {"", ProceduralSprite::Rectangle},
        {"rounded", ProceduralSprite::Rounded},
        {"circle", ProceduralSprite::Circle},
        {"play", ProceduralSprite::Play},
        {"replay", ProceduralSprite::Replay},
        {"skip", ProceduralSprite::Skip},
        {"coin", ProceduralSprite::Coin},
        {"lock", ProceduralSprite::Lock},
        {"unlock", ProceduralSprite::Unlock},
        {"settings", ProceduralSprite::Settings},
        {"sound", ProceduralSprite::Sound},
        {"soundOff", ProceduralSprite::SoundOff},
        {"music", ProceduralSprite::Music},
        {"musicOff", ProceduralSprite::MusicOff},
        {"pointer", ProceduralSprite::Pointer},
    }};
    // The match is exact, case included: "soundOff" is found, "soundoff" ends in nullopt.
    for (const auto& [n, sprite] : kNames)
        if (n == name) return sprite;
    return std::nullopt;
}

}  // namespace platform
