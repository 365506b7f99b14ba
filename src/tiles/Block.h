#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace platform {
class Collider;
}

// A board block: registers itself in the free-block grid on start; a capture switches its collider off.
// (The grid's minimal view of a block; the tiles subsystem gives it its pooled, coloured base.)
class Block : public platform::Component {
public:
    platform::Collider* collider = nullptr;  // scene-set: the block's collider on the layer "Block"

    void Start() override;                   // GridManager::Instance->AddToGrid(Position(), this)
    void DisableCollider();                  // switches collider off; no collider, nothing happens
    platform::Vec3 Position() const;         // current world position
};
