#include "match/LevelManager.h"

#include "platform/scene/Singleton.h"

platform::Ref<LevelManager> LevelManager::Instance;

void LevelManager::Awake() { platform::ClaimSceneSingleton(Instance, *this); }

void LevelManager::LevelEnd() { ++levelEndCalls_; }
