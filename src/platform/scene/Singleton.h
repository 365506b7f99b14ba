#pragma once

#include "platform/scene/Ref.h"

namespace platform {

class Component;

// The three singleton kinds of the game. Each takes the static instance handle of its class; the cost of
// the pattern (hidden coupling) is accepted where the game reaches a manager from anywhere.

// Game singletons: take the instance when it is unset or refers to a destroyed object; a second live one
// leaves it unchanged. Returns whether this one took it.
template <class T>
bool ClaimGameSingleton(Ref<T>& instance, T& self) {
    if (instance) return instance.Get() == &self;
    instance = Ref<T>(self);
    return true;
}

// Scene managers: always take the instance.
template <class T>
void ClaimSceneSingleton(Ref<T>& instance, T& self) {
    instance = Ref<T>(self);
}

// Run-long singletons: when another instance is live, destroy this one's scene object and return false;
// otherwise take the instance and mark the object to survive scene loads.
bool ClaimPersistentSingletonImpl(Component& self, bool anotherLive);

template <class T>
bool ClaimPersistentSingleton(Ref<T>& instance, T& self) {
    const bool anotherLive = instance && instance.Get() != &self;
    if (!ClaimPersistentSingletonImpl(self, anotherLive)) return false;
    instance = Ref<T>(self);
    return true;
}

}  // namespace platform
