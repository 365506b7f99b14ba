#pragma once

#include <string>

#include "characters/Character.h"
#include "platform/scene/Ref.h"

namespace platform {
class SceneObject;
}

// The player's character: steered by dragging one finger, falls on hitting an obstacle while in play (on
// the menu the balls already roll, and one rolling into the standing character is no loss), and reports
// its death as the level lost.
class PlayerControlle : public Character {
public:
    platform::Ref<platform::SceneObject> winEffect;  // placed in the scene, inactive until the player dances

    void Dance() override;  // the base dance, then the win effect switched on
    void Lose() override;   // the base death, then the loss reported

    void Update() override;
    void OnCollisionEnter(const platform::Contact& _collision) override;
    bool HearsContactWith(const std::string& otherTag) const override { return otherTag == "obstacle"; }
};
