#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/menu/PageController.h"
#include "core/scene/SceneController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace scenario {

// The whole game headless from its start scene, as the program runs it, with scripted input: buttons are
// pressed by tapping their centre through the UI's hit test, the way a finger does.
class GameRun {
  public:
    GameRun() : GameRun(Config(), {}) {}

    // A run on another engine configuration (a window's), with services added before the start scene.
    GameRun(const platform::EngineConfig& config, const std::function<void(platform::Engine&)>& addServices)
        : engine(config) {
        if (addServices) addServices(engine);
        auto scripted = std::make_unique<platform::ScriptedInput>();
        input = scripted.get();
        engine.Get<platform::Input>().SetSource(std::move(scripted));
        EXPECT_EQ(scenes().OpenAssets(BOARDCUT_SOURCE_DIR "/assets"), "");
        EXPECT_EQ(scenes().LoadSceneNow(0), "");
    }

    static platform::EngineConfig Config() {
        platform::EngineConfig config;
        config.fixedDelta = 0.02f;
        return config;
    }

    platform::SceneManager& scenes() const { return engine.Get<platform::SceneManager>(); }

    // Steps until the condition holds (checked after every frame); false after maxFrames.
    bool RunUntil(const std::function<bool()>& done, const int maxFrames = 2000) {
        for (int i = 0; i < maxFrames; ++i) {
            engine.Step();
            if (done()) return true;
        }
        return false;
    }

    // Until a level scene is in and its loading page has faded out (it takes the pointer until then).
    bool WaitForLevel() {
        return RunUntil([&] {
            const auto* loader = KilnCore::Scene::SceneController::instance.Get();
            return scenes().ActiveSceneIndex() >= 1 && loader && !loader->SceneIsLoading() && !LoadingPageShown();
        });
    }

    bool LoadingPageShown() const {
        for (const auto* page : engine.FindObjectsOfType<KilnCore::Menu::Page>())
            if (page->type == KilnCore::Menu::PageType::Loading) return true;
        return false;
    }

    bool PageOn(const KilnCore::Menu::PageType type) const {
        auto* pages = KilnCore::Menu::PageController::instance.Get();
        return pages && pages->PageIsOn(type);
    }

    // A finger tap at the centre of the named button; false when the button is not there to tap.
    bool Tap(const std::string& button) {
        const platform::Button* b = engine.Get<platform::UiSystem>().FindButton(button);
        const auto* rect = b ? b->GetComponent<platform::RectTransform>() : nullptr;
        if (!rect) return false;
        input->Tap(rect->ScreenCentre());
        engine.RunFrames(2);
        return true;
    }

    platform::Engine engine;
    platform::ScriptedInput* input = nullptr;
};

}  // namespace scenario
