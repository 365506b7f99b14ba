/*
 * Simulates bursts of particles that fly up and outwards, fall under gravity and vanish at the end
 * of their lifetime. Play adds a burst and Update moves it; once the last particle is gone, the
 * effect loops, or stops and may destroy its object. While enabled it is registered with the
 * renderer, if there is one.
 */
#include "platform/render/ParticleEffect.h"
#include "platform/data/Registration.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace platform {

void ParticleEffect::OnEnable() {
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Add(*this);
    if (playOnEnable) Play();
}

void ParticleEffect::OnDisable() {
    if (Renderer* renderer = engine().Find<Renderer>()) renderer->Remove(*this);
}

void ParticleEffect::Play() {
    Random& random = engine().random();
    // Read once per burst, so particles already in flight do not follow the object.
    const Vec3 origin = transform().Position();
    for (int i = 0; i < count; ++i) {
        // Upper hemisphere, so a burst on the ground reads as a burst.
        const float yaw = random.Range(0.0f, 6.2831853f);
        const float up = random.Range(0.2f, 1.0f);
        // Keeps the direction at unit length: up = 0.6 gives flat = 0.8.
        const float flat = std::sqrt(1.0f - up * up);
        const Vec3 dir{std::cos(yaw) * flat, up, std::sin(yaw) * flat};
        // Appends, so playing again during a burst adds to it.
        particles_.push_back({origin, dir * (speed * random.Range(0.5f, 1.0f)), 0.0f});
    }
    playing_ = true;
    ++bursts_;
}

void ParticleEffect::Stop() {
    particles_.clear();
    // Update returns early from now on, so a stopped effect does not reach destroyWhenDone.
    playing_ = false;
}

void ParticleEffect::Update() {
    if (!playing_) return;
    const float dt = time().DeltaTime();
    for (Particle& p : particles_) {
        // Velocity changes before position: with velocity 2, gravity 10 and dt 0.1 it drops to 1,
        // and the particle rises 0.1.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    if (!particles_.empty()) return;
    // Looping comes first, so destroyWhenDone has no effect while `loop` is set.
    if (loop) {
        Play();
        return;
    }
    playing_ = false;
    if (destroyWhenDone) engine().Destroy(gameObject());
}

}  // namespace platform

namespace platform {
BOARDCUT_REGISTER_COMPONENT(ParticleEffect, "ParticleEffect") {
    type.BoundedField("count", &ParticleEffect::count, 0, ParticleEffect::kMaxCount)
        .Field("lifetime", &ParticleEffect::lifetime)
        .Field("speed", &ParticleEffect::speed)
        .Field("gravity", &ParticleEffect::gravity)
        .Field("size", &ParticleEffect::size)
        .Field("color", &ParticleEffect::color)
        .Field("playOnEnable", &ParticleEffect::playOnEnable)
        .Field("loop", &ParticleEffect::loop)
        .Field("destroyWhenDone", &ParticleEffect::destroyWhenDone)
        .Method("Play", &ParticleEffect::Play)
        .Method("Stop", &ParticleEffect::Stop);
}
}  // namespace platform
