/*
 * Switches a tile's material by player, at once or after a routine's wait.
 */
#include "tiles/Tile.h"

void Tile::Set(const PlayerColor _player) {
    // Any colour but Blue shows `enemy`; without a renderer nothing changes.
    if (platform::MeshRenderer* renderer = mesh.Get())
        renderer->sharedMaterial = _player == PlayerColor::Blue ? player : enemy;
}

void Tile::Set(const PlayerColor _player, const float delay) { StartRoutine(Delay(_player, delay), "Delay"); }

platform::Routine Tile::Delay(const PlayerColor _player, const float delay) {
    co_await platform::WaitSeconds{delay};
    Set(_player);
}
