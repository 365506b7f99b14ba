/*
 * Stops a bullet after the base class has retired it, so no speed carries over into its next
 * flight.
 */
#include "obstacles/Bullet.h"

#include "platform/data/Registration.h"
#include "platform/physics/Rigidbody2D.h"

void Bullet::OnObjectDestroy() {
    PoolObject::OnObjectDestroy();
    if (platform::Rigidbody2D* body = rb2D.Get()) body->SetVelocity({0.0f, 0.0f});
}

BOARDCUT_REGISTER_COMPONENT(Bullet, "Bullet") {
    type.Field("rb2D", &Bullet::rb2D);
}
