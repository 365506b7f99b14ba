#pragma once

#include "core/scene/SceneController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KilnCore::Scene {

// Holds a scene loader for a developer's test scene; no behaviour of its own.
class TestScene : public platform::Component {
  public:
    platform::Ref<SceneController> sceneController;  // scene-set
};

}  // namespace KilnCore::Scene
