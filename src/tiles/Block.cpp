/*
 * Ties a board block to the grid and to physics. Start hands the block and its position to the
 * grid, and the collider methods switch its collider off and report whether it still counts.
 */
#include "tiles/Block.h"

#include "capture/GridManager.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/data/Registration.h"
#include "platform/render/MaterialField.h"

void Block::Start() {
    if (GridManager* grid = GridManager::Instance.Get())
        grid->AddToGrid(Position(), this);
    else
        platform::Log::Warning("block \"" + gameObject().Name() + "\" found no grid to register in");
}

void Block::DisableCollider() {
    if (platform::Collider* c = collider.Get()) c->SetEnabled(false);
}

bool Block::ColliderOn() const {
    const platform::Collider* c = collider.Get();
    if (!c || !c->IsActiveAndEnabled()) return false;
    // An enabled component can still be switched off in the physics world; without such a world
    // the component's own state decides.
    const auto* physics = engine().Find<platform::PhysicsWorld>();
    return !physics || physics->SwitchedOn(*c);
}

platform::Vec3 Block::Position() const { return transform().Position(); }

BOARDCUT_REGISTER_COMPONENT(Block, "Block") {
    type.Field("mesh", &Block::mesh)
        .Field("player", &Block::player)
        .Field("enemy", &Block::enemy)
        .Field("collider", &Block::collider);
}
