#include "capture/EdgeManager_2.h"

#include "platform/scene/Singleton.h"

platform::Ref<EdgeManager_2> EdgeManager_2::Instance;

void EdgeManager_2::Awake() { platform::ClaimSceneSingleton(Instance, *this); }
