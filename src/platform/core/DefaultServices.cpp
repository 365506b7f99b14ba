#include "platform/core/DefaultServices.h"

#include <memory>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/analytics/Analytics.h"
#include "platform/haptics/Vibration.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/UiSystem.h"

namespace platform {

void AddDefaultServices(Engine& engine) {
    engine.AddService(std::make_unique<Input>());
    engine.AddService(std::make_unique<UiSystem>(engine));  // reads the polled pointer
    engine.AddService(std::make_unique<PhysicsWorld>(engine));
    engine.AddService(std::make_unique<TweenRunner>());
    engine.AddService(std::make_unique<Prefs>());  // opens its file at first use
    engine.AddService(std::make_unique<Analytics>());  // writes its file at the first report
    engine.AddService(std::make_unique<SceneManager>(engine));
    engine.AddService(std::make_unique<AudioMixer>(engine));  // after the tweens: fades reach the voices
    engine.AddService(std::make_unique<Vibration>());
}

}  // namespace platform
