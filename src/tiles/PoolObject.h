#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Pool;

// Base of every pooled thing: the pool switches a copy on and off through it.
class PoolObject : public platform::Component {
public:
    platform::Ref<Pool> pool;  // the pool that made this copy; set by the pool

    virtual void OnObjectInstantiate();  // handed out: activates the object
    virtual void OnObjectDestroy();      // made or taken back: deactivates it; overrides call this first
    void __InvokeDestroy(float delay);   // back to its pool after `delay` seconds of game time
};
