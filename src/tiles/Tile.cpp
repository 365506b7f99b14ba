#include "tiles/Tile.h"
#include "platform/data/Registration.h"
#include "platform/render/MaterialField.h"

void Tile::Set(const PlayerColor _player) {
    if (platform::MeshRenderer* renderer = mesh.Get())
        renderer->sharedMaterial = _player == PlayerColor::Blue ? player : enemy;
}

void Tile::Set(const PlayerColor _player, const float delay) { StartRoutine(Delay(_player, delay), "Delay"); }

platform::Routine Tile::Delay(const PlayerColor _player, const float delay) {
    co_await platform::WaitSeconds{delay};
    Set(_player);
}

BOARDCUT_REGISTER_COMPONENT(Tile, "Tile") {
    type.Field("mesh", &Tile::mesh).Field("player", &Tile::player).Field("enemy", &Tile::enemy);
}
