/*
 * Runs the shared plan inside engine.Construct, whose callback must finish before root is
 * dereferenced.
 */
#include "platform/data/JsonPrefab.h"

#include "platform/core/Engine.h"

namespace platform {

SceneObject& JsonPrefab::Build(Engine& engine, Transform* parent) const {
    SceneObject* root = nullptr;
    engine.Construct([&] { root = plan_->Build(engine, parent).front(); });
    return *root;
}

}  // namespace platform
