#pragma once

#include <cstdint>

#include "core/menu/Page.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Ref.h"

namespace platform {
class Text;
}

// The win screen: each time it comes on it awards a random number of coins and shows it with the
// sentence for why the level was won; continue reports the finish and loads the next level behind the
// loading page.
class WinPage : public KilnCore::Menu::Page {
public:
    static constexpr int kRewardMin = 839;    // coins of a win, both bounds included
    static constexpr int kRewardMax = 1091;
    static constexpr int kCountUpSteps = 20;  // physics steps of the coin count-up

    platform::Ref<platform::Text> coinsText;    // scene-set
    platform::Ref<platform::Text> messageText;  // scene-set: the cause of the win, in a sentence
    std::int32_t CollectedCoins() const { return m_CollectedCoins; }

    void Continue();                  // the continue button
    void AnimateCoins(int _amount);   // counts 1..20 on successive physics steps, then shows _amount - 20

    void OnEnable() override;  // replaces the page's own enable step

private:
    platform::Routine CountUp(int _amount);
    void ShowCoins(int _value);

    std::int32_t m_CollectedCoins = 0;
};
