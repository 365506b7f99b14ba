#pragma once

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"
#include "shared/PlayerColor.h"
#include "tiles/PoolObject.h"

// A pooled tile shown in one of the two characters' colours; base of the board's blocks and the
// trail's parts.
class Tile : public PoolObject {
public:
    platform::Ref<platform::MeshRenderer> mesh;  // the renderer that shows the tile
    platform::MaterialRef player;                // shown for Blue
    platform::MaterialRef enemy;                 // shown for Red

    void Set(PlayerColor _player);               // switches the renderer's shared material
    void Set(PlayerColor _player, float delay);  // the same after `delay` seconds of game time

private:
    platform::Routine Delay(PlayerColor _player, float delay);
};
