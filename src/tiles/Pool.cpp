/*
 * Keeps idle copies of a template in a queue and lends them out. Awake fills the queue up to
 * capacity, InstantiateObject takes from the front, and DestroyObject puts the object back at the
 * end, so the copy idle longest is reused first. Both run the object's own hook before the pool's
 * optional callback.
 */
#include "tiles/Pool.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "tiles/PoolObject.h"
#include "platform/data/Registration.h"

void Pool::Awake() {
    for (int i = 0; i < capacity; ++i)
        if (!InsertObjectToQueue()) break;  // one setup error is enough to report
}

bool Pool::InsertObjectToQueue() {
    if (!prefab) {
        platform::Log::Error("[Pool]: \"" + gameObject().Name() + "\" has no template to copy");
        return false;
    }
    platform::SceneObject& copy = engine().Instantiate(*prefab, &transform());
    PoolObject* object = copy.GetComponent<PoolObject>();
    if (!object) {
        platform::Log::Error("[Pool]: the template \"" + prefab->Name() + "\" of \"" + gameObject().Name() +
                             "\" has no PoolObject on its root");
        engine().Destroy(copy);
        return false;
    }
    object->pool = platform::Ref<Pool>(*this);
    // A new copy gets the same hook as a returned one, but not through DestroyObject, which would
    // also lower the active count and fire the callback. The pool is set first, so the hook can
    // already use it.
    object->OnObjectDestroy();
    queue.emplace_back(*object);
    return true;
}

PoolObject* Pool::TakeIdle() {
    // Queued objects may have been destroyed elsewhere; their Refs then give null and are dropped
    // here.
    while (!queue.empty()) {
        PoolObject* front = queue.front().Get();
        queue.pop_front();
        if (front) return front;
    }
    return nullptr;
}

PoolObject* Pool::InstantiateObject(const platform::Vec3& position, const platform::Quat& rotation) {
    if (queue.empty()) {
        if (!autoGrow) return nullptr;
        // Growth is one copy at a time: with capacity 5 and an empty queue, the next request makes
        // it 6.
        ++capacity;
        if (!InsertObjectToQueue()) return nullptr;
    }
    PoolObject* object = TakeIdle();
    if (!object) return nullptr;
    // The pose is set before the hook and the callback, so both see the object in its final place.
    object->transform().SetPosition(position);
    object->transform().SetRotation(rotation);
    object->OnObjectInstantiate();
    if (onObjectInstantiated) onObjectInstantiated(*object);
    ++_activeObjects;
    return object;
}

PoolObject* Pool::InstantiateObject(const platform::Vec3& position) {
    return InstantiateObject(position, platform::Quat::Identity());
}

PoolObject* Pool::InstantiateObject() { return InstantiateObject(platform::Vec3::Zero(), platform::Quat::Identity()); }

// Expects an object currently lent out: each call queues it and lowers the active count by one.
void Pool::DestroyObject(PoolObject& poolObj) {
    poolObj.OnObjectDestroy();
    queue.emplace_back(poolObj);
    if (onObjectDestroyed) onObjectDestroyed(poolObj);
    --_activeObjects;
}

void Pool::DestroyObject(PoolObject& poolObj, const float delay) {
    // Scheduled on the object itself and returned to its own pool, as the object's own delayed return.
    const platform::Ref<PoolObject> object(poolObj);
    poolObj.Invoke(
        [object] {
            // The object or its pool may be gone when the delay ends; then nothing is returned.
            PoolObject* o = object.Get();
            if (Pool* owner = o ? o->pool.Get() : nullptr) owner->DestroyObject(*o);
        },
        delay);
}

BOARDCUT_REGISTER_COMPONENT(Pool, "Pool") {
    type.BoundedField("capacity", &Pool::capacity, 0, Pool::kMaxCapacity).Field("autoGrow", &Pool::autoGrow).Field("template", &Pool::prefab);
}
