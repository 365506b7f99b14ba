/*
 * Start launches one routine that waits, fires and waits again, so the first shot comes a full
 * spawnDuration after start. Each shot is taken from the pool, given its upward speed and booked
 * for its return within the same call.
 */
#include "obstacles/BulletsSpawner.h"

#include "obstacles/Bullet.h"
#include "platform/data/Registration.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"
#include "tiles/Pool.h"

void BulletsSpawner::Start() {
    t1 = platform::WaitSeconds{spawnDuration};
    StartRoutine(RandomSpawning(), "RandomSpawning");
}

platform::Routine BulletsSpawner::RandomSpawning() {
    while (true) {
        co_await t1;
        Spawn();
    }
}

Bullet* BulletsSpawner::Spawn() {
    Pool* source = pool.Get();
    if (!source) return nullptr;
    PoolObject* taken = source->InstantiateObject({0.0f, -2.0f, 0.0f}, platform::Quat::Identity());
    if (!taken) return nullptr;  // the pool is dry: this shot is skipped
    auto* bullet = dynamic_cast<Bullet*>(taken);
    if (!bullet) {
        platform::Log::Error("[Bullets Spawner]: the pool of \"" + gameObject().Name() + "\" holds no Bullet");
        // Already taken from the pool by now, so it has to go back, or each failed shot would use
        // up one more pooled object.
        source->DestroyObject(*taken);
        return nullptr;
    }
    spawnedObj = platform::Ref<Bullet>(*bullet);
    if (platform::Rigidbody2D* body = bullet->rb2D.Get()) body->SetVelocity({0.0f, kRiseSpeed});
    // Flights overlap when spawnDuration is shorter than kLifetime: at 0.5 seconds about five
    // bullets are out at once.
    source->DestroyObject(*bullet, kLifetime);
    return bullet;
}

BOARDCUT_REGISTER_COMPONENT(BulletsSpawner, "BulletsSpawner") {
    type.Field("pool", &BulletsSpawner::pool)
        .BoundedField("spawnDuration", &BulletsSpawner::spawnDuration, BulletsSpawner::kMinSpawnDuration,
                      BulletsSpawner::kMaxSpawnDuration);
}
