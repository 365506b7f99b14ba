#include <gtest/gtest.h>

#include "core/audio/AudioController.h"
#include "core/audio/TestAudio.h"
#include "platform/core/Engine.h"
#include "platform/data/TestAssets.h"
#include "platform/log/LogCapture.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"

namespace {

// What the framework and the screens name for scenes to use: the audio test holder and its controller,
// the menu's shop button with the rectangle it would open, and the play page's player-connected call.
// A scene binds them all, and a click runs both (neither does anything yet).
TEST(SceneBindingsTest, ASceneBindsTheTestAudioTheShopButtonAndThePlayersConnection) {
    const platform::testing::TestAssets assets;
    assets.Write("build.json", R"({"scenes": ["Bound"]})");
    assets.Write("scenes/Bound.json", R"({"objects": [
      {"name": "Audio", "components": [{"component": "AudioController"}]},
      {"name": "Tests", "components": [{"component": "TestAudio", "audioController": "Audio"}]},
      {"name": "Shop", "components": [{"component": "RectTransform"}]},
      {"name": "Menu", "components": [{"component": "MenuPage", "type": "MainMenuPage"}]},
      {"name": "Play", "components": [{"component": "PlayPage", "type": "PlayPage"}]},
      {"name": "Shop Button", "components": [{"component": "Button", "onClick": [
        {"object": "Menu", "component": "MenuPage", "method": "OpenShopMenu", "argument": "Shop"},
        {"object": "Play", "component": "PlayPage", "method": "OnPlayerConnected"}]}]}]})");
    platform::Engine engine;
    auto& scenes = engine.Get<platform::SceneManager>();
    ASSERT_EQ(scenes.OpenAssets(assets.Folder()), "");
    const platform::LogCapture log;
    ASSERT_EQ(scenes.LoadSceneNow(0), "");
    const auto* holder = engine.FindObjectOfType<KilnCore::Audio::TestAudio>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->audioController.Get(), engine.FindObjectOfType<KilnCore::Audio::AudioController>());
    auto* button = engine.FindObjectOfType<platform::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->onClick.Count(), 2u);
    button->Click();
    EXPECT_TRUE(log.Warnings().empty()) << log.Warnings().front();
}

}  // namespace
