/*
 * Switches a pooled copy on and off, and hands delayed returns to its pool, if it has one.
 */
#include "tiles/PoolObject.h"

#include "tiles/Pool.h"

void PoolObject::OnObjectInstantiate() { gameObject().SetActive(true); }

void PoolObject::OnObjectDestroy() { gameObject().SetActive(false); }

void PoolObject::__InvokeDestroy(const float delay) {
    if (Pool* owner = pool.Get()) owner->DestroyObject(*this, delay);
}
