/*
 * Keeps the coin balance and plays the coin effects. A change of balance runs in one line:
 * saturating sum, counter text, saved preference. The effects work apart from it and never touch
 * the balance. Flying coins circulate: PrepareCoins fills the queue with inactive objects, Fly
 * takes one out and tweens it to the target, and the tween's end puts it back, so a coin in flight
 * is absent from the queue. Awake must run first, as it loads the balance and makes the coins.
 */
#include "match/CoinsManager.h"

#include <algorithm>
#include <limits>

#include "match/Key.h"
#include "platform/core/Engine.h"
#include "platform/data/Registration.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Singleton.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

std::int32_t CoinsManager::coins = 0;
platform::Ref<CoinsManager> CoinsManager::instance;

namespace {

// a + b, held at the limits of the type instead of overflowing.
std::int32_t SaturatingAdd(const std::int32_t a, const std::int64_t b) {
    // Summed in 64 bits, where two 32-bit amounts cannot overflow, then clamped: 2147483647 plus 5
    // stays 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// Moves a UI element's anchored position from `from` to `to` (the tween library moves transforms; UI
// elements are placed by their rectangle).
platform::TweenHandle TweenAnchoredPosition(platform::RectTransform& rect, const platform::Vec2 from,
                                            const platform::Vec2 to, const float duration) {
    rect.anchoredPosition = from;
    // The tween reads and writes its progress through two callbacks that outlive this call, so the
    // value they share lives on the heap and not in a local.
    auto progress = std::make_shared<float>(0.0f);
    return platform::TweenFloat(
        rect, [progress] { return *progress; },
        [progress, &rect, from, to](const float t) {
            *progress = t;
            // The tween runs a plain number from 0 to 1 and the position is derived from it: from
            // x 10 to x 110, a t of 0.25 gives 35.
            rect.anchoredPosition = from + (to - from) * t;
        },
        1.0f, duration);
}

}  // namespace

void CoinsManager::Awake() {
    platform::ClaimGameSingleton(instance, *this);
    // Overwrites the static balance with the stored one. Nothing is lost when a new counter wakes,
    // because AddCoins and SpendCoins save at once.
    LoadCoins();
    UpdateCoinsText(coins);
    PrepareCoins();
}

void CoinsManager::AddCoins(const int _amount) {
    coins = SaturatingAdd(coins, _amount);
    UpdateCoinsText(coins);
    SaveCoins();
}

void CoinsManager::SpendCoins(const int _amount) {
    // Widened before the minus sign, since negating the lowest 32-bit integer would overflow an
    // int.
    coins = SaturatingAdd(coins, -static_cast<std::int64_t>(_amount));
    UpdateCoinsText(coins);
    SaveCoins();
}

void CoinsManager::SaveCoins() { engine().Get<platform::Prefs>().SetInt(Key::Coins, coins); }

void CoinsManager::LoadCoins() { coins = engine().Get<platform::Prefs>().GetInt(Key::Coins, 0); }

std::string CoinsManager::CoinsText(const std::int32_t _value) {
    if (_value < 1000) return std::to_string(_value);
    // Integer division drops the rest instead of rounding: 12345 gives 12 and 345 / 100 = 3, so
    // "12K.3". Negative balances take the branch above and are written in full, so -5000 is
    // "-5000".
    return std::to_string(_value / 1000) + "K." + std::to_string(_value % 1000 / 100);
}

void CoinsManager::UpdateCoinsText(const std::int32_t _value) {
    if (platform::Text* label = coinsText.Get()) label->text = CoinsText(_value);
}

void CoinsManager::PrepareCoins() {
    // Leaves the queue empty, which turns SpawnCoins and Animate into no-ops.
    if (!animatedCoinsTemplate) return;
    maxCoins = std::clamp(maxCoins, 0, kMaxCoinsLimit);  // files are checked at load; code may set anything
    for (int i = 0; i < maxCoins; ++i) {
        platform::SceneObject& coin = engine().Instantiate(*animatedCoinsTemplate, &transform());
        coin.SetActive(false);
        coinsQueue.emplace_back(coin);
    }
}

void CoinsManager::SpawnCoins() {
    if (!coinsQueue.empty()) Fly({});
}

void CoinsManager::Animate() {
    platform::Random& random = engine().random();
    // Both conditions are needed. Coins still in flight are not in the queue, so it can run out
    // before maxCoins; and when Fly cannot launch a coin it puts it straight back, so without the
    // count this loop would never end.
    for (int i = 0; i < maxCoins && !coinsQueue.empty(); ++i)
        Fly({random.Range(-spread, spread), random.Range(-spread, spread)});
}

void CoinsManager::Fly(const platform::Vec2& startOffset) {
    // The queue must not be empty here; both callers check that first.
    platform::SceneObject* coin = coinsQueue.front().Get();
    coinsQueue.pop_front();
    if (!coin) return;  // destroyed by someone else: not ours to recycle
    platform::RectTransform* rect = coin->GetComponent<platform::RectTransform>();
    const platform::RectTransform* own = GetComponent<platform::RectTransform>();
    coin->SetActive(true);
    if (!rect || !own || !target) {  // a coin outside the UI has nowhere to fly
        coin->SetActive(false);
        // Goes back into the queue, or each failed launch would cost the counter one coin for
        // good.
        coinsQueue.emplace_back(*coin);
        return;
    }
    // The coins sit at the counter's centre; the flight moves one from its start to the target's centre.
    const platform::Vec2 end = target->CanvasRect().Center() - own->CanvasRect().Center();
    // The flight outlasts this call, and the coin or the manager may be destroyed meanwhile. The
    // callback therefore holds Refs and tests both on landing, before it touches the coin or the
    // queue.
    const platform::Ref<platform::SceneObject> handle(*coin);
    const platform::Ref<CoinsManager> self(*this);
    TweenAnchoredPosition(*rect, startOffset, end, engine().random().Range(minAnimDuration, maxAnimDuration))
        .SetEase(easeType)
        .OnComplete([handle, self] {
            platform::SceneObject* c = handle.Get();
            CoinsManager* manager = self.Get();
            if (!c || !manager) return;
            c->SetActive(false);
            manager->coinsQueue.emplace_back(*c);
        });
}

void CoinsManager::SpawnOne(const std::shared_ptr<const platform::Prefab>& _obj) {
    if (!_obj) return;
    platform::SceneObject& label = engine().Instantiate(*_obj, transform().Position(), platform::Quat::Identity(),
                                                        &transform());
    platform::RectTransform* rect = label.GetComponent<platform::RectTransform>();
    // A label without a rectangle cannot be moved by the tween, whose end is what removes it, so
    // it is destroyed right away.
    if (!rect) {
        engine().Destroy(label);
        return;
    }
    const platform::Ref<platform::SceneObject> handle(label);
    // The end point is absolute, not an offset: a label that starts at (0, 20) travels 80 units,
    // one that starts at (0, 0) travels 100.
    TweenAnchoredPosition(*rect, rect->anchoredPosition, {0.0f, 100.0f}, kLabelRise)
        .OnComplete([handle] {
            // Labels are not recycled like the coins. The label's own engine is used, so the
            // callback need not hold the manager.
            if (platform::SceneObject* l = handle.Get()) l->engine().Destroy(*l);
        });
}

void CoinsManager::TweenCoinsText() {
    if (platform::Text* label = coinsText.Get())
        platform::TweenLocalScale(label->transform(), {1.2f, 1.2f, 1.2f}, spread * 0.5f);
}

// Of these fields maxCoins alone is registered with bounds, the same ones PrepareCoins clamps to.
BOARDCUT_REGISTER_COMPONENT(CoinsManager, "CoinsManager") {
    type.Field("coinsText", &CoinsManager::coinsText)
        .Field("animatedCoinsTemplate", &CoinsManager::animatedCoinsTemplate)
        .Field("target", &CoinsManager::target)
        .BoundedField("maxCoins", &CoinsManager::maxCoins, 0, CoinsManager::kMaxCoinsLimit)
        .Field("minAnimDuration", &CoinsManager::minAnimDuration)
        .Field("maxAnimDuration", &CoinsManager::maxAnimDuration)
        .Field("easeType", &CoinsManager::easeType)
        .Field("spread", &CoinsManager::spread)
        .Method("SpawnCoins", &CoinsManager::SpawnCoins)
        .Method("Animate", &CoinsManager::Animate)
        .Method("AddCoins", &CoinsManager::AddCoins);
}
