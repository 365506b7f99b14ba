/*
 * The type-free half of a persistent claim: the template caller compares the handles and stores
 * the instance only on true.
 */
#include "platform/scene/Singleton.h"

#include "platform/core/Engine.h"

namespace platform {

bool ClaimPersistentSingletonImpl(Component& self, const bool anotherLive) {
    if (anotherLive) {
        self.engine().Destroy(self.gameObject());
        return false;
    }
    self.gameObject().MarkSurviveLoads();
    return true;
}

}  // namespace platform
