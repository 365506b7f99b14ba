/*
 * A routine begun on start alternates a wait with one spawn, so nothing shows during the first
 * spawnDuration. A spawn picks a random point, takes a circle from the pool and books its return
 * straight away.
 */
#include "obstacles/CirclesSpawner.h"

#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "tiles/Pool.h"
#include "tiles/PoolObject.h"

void CirclesSpawner::Start() {
    // Set before the routine starts, since the routine awaits this same member on every round.
    t = platform::WaitSeconds{spawnDuration};
    StartRoutine(RandomSpawning(), "RandomSpawning");
}

platform::Routine CirclesSpawner::RandomSpawning() {
    while (true) {
        co_await t;
        Spawn();
    }
}

PoolObject* CirclesSpawner::Spawn() {
    Pool* source = pool.Get();
    if (!source) return nullptr;
    platform::Random& random = engine().random();
    const float x = random.Range(-kHalfWidth, kHalfWidth);
    const float y = random.Range(-kHalfHeight, kHalfHeight);
    PoolObject* circle = source->InstantiateObject({x, y, 0.0f}, platform::Quat::Identity());
    // A dry pool only costs this round: spawnedObj keeps the previous circle and the routine tries
    // again after the next wait.
    if (!circle) return nullptr;
    spawnedObj = platform::Ref<PoolObject>(*circle);
    source->DestroyObject(*circle, kLifetime);
    return circle;
}

BOARDCUT_REGISTER_COMPONENT(CirclesSpawner, "CirclesSpawner") {
    type.Field("pool", &CirclesSpawner::pool)
        .BoundedField("spawnDuration", &CirclesSpawner::spawnDuration, CirclesSpawner::kMinSpawnDuration,
                      CirclesSpawner::kMaxSpawnDuration);
}
