#include "tiles/Block.h"

#include "capture/GridManager.h"
#include "platform/physics/Collider.h"
#include "platform/scene/SceneObject.h"

void Block::Start() {
    if (GridManager* grid = GridManager::Instance.Get()) grid->AddToGrid(Position(), this);
}

void Block::DisableCollider() {
    if (collider) collider->SetEnabled(false);
}

platform::Vec3 Block::Position() const { return transform().Position(); }
