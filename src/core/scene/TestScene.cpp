/*
 * Registers the component with its one field, through which a scene sets it.
 */
#include "core/scene/TestScene.h"

#include "platform/data/Registration.h"

namespace KilnCore::Scene {

BOARDCUT_REGISTER_COMPONENT(TestScene, "TestScene") { type.Field("sceneController", &TestScene::sceneController); }

}  // namespace KilnCore::Scene
