#pragma once

#include "platform/math/Vec3.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Ref.h"
#include "tiles/Tile.h"

// A board block: registers itself as a free grid vertex on start; a capture switches its collider
// off, so it no longer counts as ground, and the area fill sweeps it away. Blocks are never destroyed,
// only deactivated. Expected on the physics layer "Block".
class Block : public Tile {
public:
    platform::Ref<platform::Collider> collider;  // the block's physics collider

    void Start() override;        // GridManager.Instance.AddToGrid(world position, this)
    void DisableCollider();       // the collider component off (the grid switches captured ones off)
    bool ColliderOn() const;      // the collider takes part in physics: enabled and its switch on
    platform::Vec3 Position() const;  // current world position
};
