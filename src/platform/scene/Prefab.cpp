/*
 * Creates the root object first, then lets the builder, if there is one, fill it.
 */
#include "platform/scene/Prefab.h"

#include "platform/core/Engine.h"

namespace platform {

SceneObject& CodePrefab::Build(Engine& engine, Transform* parent) const {
    SceneObject& root = engine.CreateObject(name_, parent);
    if (builder_) builder_(root);
    return root;
}

}  // namespace platform
