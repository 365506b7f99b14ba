#pragma once

#include <vector>

#include "platform/math/Rgba.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"

namespace platform {

// A burst of particles: when its object becomes active (or on Play) it throws `count` particles out in
// random directions; they fall under gravity and fade over their lifetime. With destroyWhenDone (an
// effect template) the object removes itself once the last particle is gone; without it (an effect
// placed in the scene) it stays and can be played again. Headless the particles are simulated all the
// same, only not drawn.
class ParticleEffect : public Component {
public:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0.0f;
    };

    int count = 24;             // particles per burst, 0..kMaxCount in a file
    static constexpr int kMaxCount = 4096;  // a burst allocates and simulates every particle each frame
    float lifetime = 1.0f;      // seconds each particle lives
    float speed = 4.0f;         // launch speed, world units per second
    float gravity = 9.81f;      // downward acceleration
    float size = 0.2f;
    Rgba color;
    bool playOnEnable = true;
    bool loop = false;          // a new burst whenever the last one has gone
    bool destroyWhenDone = true;

    void Play();                // a new burst from the object's position (adds to one in flight)
    void Stop();                // drops every particle; no removal
    bool IsPlaying() const { return playing_; }
    int BurstsPlayed() const { return bursts_; }
    const std::vector<Particle>& Particles() const { return particles_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    int bursts_ = 0;
};

}  // namespace platform
