#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Pool;
class PoolObject;

// Shows a pooled circle every spawnDuration seconds at a random place of the XY plane's rectangle
// x in [−3, 3], y in [−4, 4] (z = 0), and hands it back to its pool a second later.
class CirclesSpawner : public platform::Component {
public:
    platform::Ref<Pool> pool;    // scene-set
    float spawnDuration = 3.0f;  // seconds between two circles; read once, on start
    platform::WaitSeconds t;     // the wait of spawnDuration, made on start
    platform::Ref<PoolObject> spawnedObj;  // the last circle shown

    static constexpr float kMinSpawnDuration = 0.05f;  // a circle every frame or faster drains any pool
    static constexpr float kMaxSpawnDuration = 3600.0f;
    static constexpr float kLifetime = 1.0f;
    static constexpr float kHalfWidth = 3.0f;
    static constexpr float kHalfHeight = 4.0f;

    void Start() override;

private:
    platform::Routine RandomSpawning();
    PoolObject* Spawn();  // null when the pool is dry
};
