#include "tiles/PoolObject.h"

#include "tiles/Pool.h"
#include "platform/data/Registration.h"

void PoolObject::OnObjectInstantiate() { gameObject().SetActive(true); }

void PoolObject::OnObjectDestroy() { gameObject().SetActive(false); }

void PoolObject::__InvokeDestroy(const float delay) {
    if (Pool* owner = pool.Get()) owner->DestroyObject(*this, delay);
}

BOARDCUT_REGISTER_COMPONENT(PoolObject, "PoolObject") {}
