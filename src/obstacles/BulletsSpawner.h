#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

class Bullet;
class Pool;

// Fires a pooled bullet straight up the XY plane every spawnDuration seconds, from (0, −2, 0) at
// 3 units a second, and hands it back to its pool 2.5 seconds later (it rises to y = 5.5).
class BulletsSpawner : public platform::Component {
public:
    platform::Ref<Pool> pool;    // scene-set
    float spawnDuration = 3.0f;  // seconds between two shots; read once, on start
    platform::WaitSeconds t1;    // the wait of spawnDuration, made on start
    platform::Ref<Bullet> spawnedObj;  // the last bullet fired

    static constexpr float kMinSpawnDuration = 0.05f;  // a shot every frame or faster drains any pool
    static constexpr float kMaxSpawnDuration = 3600.0f;
    static constexpr float kLifetime = 2.5f;
    static constexpr float kRiseSpeed = 3.0f;

    void Start() override;

private:
    platform::Routine RandomSpawning();
    Bullet* Spawn();  // null when the pool yields nothing fit to fire
};
