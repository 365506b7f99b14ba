#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"

class PoolObject;

// Owns copies of one template and hands them out and takes them back (the object pool pattern):
// objects laid and removed all the time are made once, up front, and reused. Copies are children of
// the pool's object and live as long as it; the pool never destroys them.
class Pool : public platform::Component {
public:
    int capacity = 5;        // copies made on creation (0..kMaxCapacity in a file); one more each time the pool grows
    static constexpr int kMaxCapacity = 4096;  // copies made up front are whole template trees with physics
    bool autoGrow = false;   // an empty pool makes one more copy on request instead of refusing
    std::shared_ptr<const platform::Prefab> prefab;  // the template; its root carries a PoolObject
    int _activeObjects = 0;  // handed out and not yet returned
    std::function<void(PoolObject&)> onObjectInstantiated;  // after a hand-out; optional
    std::function<void(PoolObject&)> onObjectDestroyed;     // after a return; optional
    std::deque<platform::Ref<PoolObject>> queue;            // the idle copies, longest idle first

    void Awake() override;  // makes `capacity` copies, before any start step can ask for one

    // One idle copy at that world pose, activated; null when empty and not allowed to grow.
    PoolObject* InstantiateObject(const platform::Vec3& position, const platform::Quat& rotation);
    PoolObject* InstantiateObject(const platform::Vec3& position);  // identity rotation
    PoolObject* InstantiateObject();                                // at the origin
    void DestroyObject(PoolObject& poolObj);               // back at once; no check that it is ours
    void DestroyObject(PoolObject& poolObj, float delay);  // back after `delay` seconds of game time
    int activeObjects() const { return _activeObjects; }

private:
    bool InsertObjectToQueue();  // one new idle copy; false when the template cannot make one
    PoolObject* TakeIdle();      // front of the queue, skipping copies destroyed by someone else
};
