#pragma once

#include <functional>
#include <string>

namespace platform {

class Engine;
class SceneObject;
class Transform;

// A template: something that builds a fresh object tree. Instantiate it through Engine::Instantiate so
// that the creation and enable calls run after the whole tree (and its internal references) exists.
class Prefab {
public:
    virtual ~Prefab() = default;
    virtual const std::string& Name() const = 0;
    virtual SceneObject& Build(Engine& engine, Transform* parent) const = 0;  // the new root
};

// A template built in code.
class CodePrefab final : public Prefab {
public:
    using Builder = std::function<void(SceneObject& root)>;
    CodePrefab(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& Name() const override { return name_; }
    SceneObject& Build(Engine& engine, Transform* parent) const override;

private:
    std::string name_;
    Builder builder_;
};

}  // namespace platform
