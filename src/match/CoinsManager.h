#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace platform {
class Prefab;
class RectTransform;
class SceneObject;
class Text;
}  // namespace platform

// The coin balance: one value for the whole run, saved on every change and shown on the coin counter in
// a compact thousands format ("1K.2"). The counter also owns the flying-coin effects: coins made once at
// creation and recycled through a queue, and a floating label. The balance saturates at the limits of a
// 32-bit integer instead of overflowing. Game singleton.
class CoinsManager : public platform::Component {
public:
    static std::int32_t coins;                     // the balance; may be negative
    static platform::Ref<CoinsManager> instance;
    static constexpr int kMaxCoinsLimit = 256;     // most pre-made flying coins a scene may ask for
    static constexpr float kLabelRise = 0.5f;      // seconds the floating label takes to rise

    // Scene-set.
    platform::Ref<platform::Text> coinsText;
    std::shared_ptr<const platform::Prefab> animatedCoinsTemplate;  // one flying coin
    platform::Ref<platform::RectTransform> target;                  // where the coins fly to
    int maxCoins = 0;                                               // coins made up front, 0..kMaxCoinsLimit
    float minAnimDuration = 0.0f;
    float maxAnimDuration = 0.0f;
    platform::Ease easeType = platform::kDefaultEase;
    float spread = 0.0f;  // half-width of a burst's random start offset; also sets the text punch's time

    std::deque<platform::Ref<platform::SceneObject>> coinsQueue;  // idle coins, first in first out

    static std::int32_t GetCoins() { return coins; }
    static bool CanSpendCoins(int _amount) { return coins >= _amount; }
    void AddCoins(int _amount);    // balance grows, shown and saved
    void SpendCoins(int _amount);  // balance shrinks without a check (ask CanSpendCoins first)
    void SpawnCoins();             // one coin flight from the counter, when a coin is idle
    void SpawnOne(const std::shared_ptr<const platform::Prefab>& _obj);  // a label that rises and vanishes
    void Animate();                // a burst of every idle coin around the counter
    void TweenCoinsText();         // a punch of the counter's text

    // The counter's text for a balance: below 1000 the number; from 1000 on the thousands, "K." and the
    // hundreds digit (1065 is "1K.0", 1942 "1K.9"), never a digit that reads as more than is there.
    static std::string CoinsText(std::int32_t _value);

    void Awake() override;

private:
    void UpdateCoinsText(std::int32_t _value);
    void SaveCoins();
    void LoadCoins();
    void PrepareCoins();
    void Fly(const platform::Vec2& startOffset);  // one coin from the counter's centre plus the offset
};
