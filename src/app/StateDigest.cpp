/*
 * Folds the parts of a game's state that a replay must reproduce into one 64-bit number and prints
 * it as a JSON line. Of feeds the fields to a local hash one after another, so their order, and
 * the order in which the engine lists the characters, are part of the result. Line wraps that
 * number with the frame count and the scene's name.
 */
#include "app/StateDigest.h"

#include <cstdio>
#include <string_view>

#include "capture/EdgeManager_2.h"
#include "capture/GridManager.h"
#include "characters/Character.h"
#include "match/CoinsManager.h"
#include "platform/core/Engine.h"
#include "platform/math/MathUtil.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"

namespace app {

namespace {

// FNV-1a over 64 bits: each byte is xored in before the multiplication, so the same bytes in
// another order give another value.
class Hash {
  public:
    void Bytes(const std::string_view bytes) {
        for (const char c : bytes) value_ = (value_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        value_ = (value_ ^ 0xFF) * 1099511628211ull;  // a separator: "ab","c" is not "a","bc"
    }
    // Low byte first by shifting, so the machine's byte order has no effect.
    void Number(const std::uint64_t n) {
        for (int i = 0; i < 8; ++i) value_ = (value_ ^ (n >> (8 * i) & 0xFF)) * 1099511628211ull;
    }
    // The float's bits are hashed, so 0.0 and -0.0 differ.
    void Real(const float f) { Number(platform::FloatBits(f)); }
    void Point(const platform::Vec3& p) {
        Real(p.x);
        Real(p.y);
        Real(p.z);
    }
    std::uint64_t Value() const { return value_; }

  private:
    std::uint64_t value_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t StateDigest::Of(const platform::Engine& engine) {
    Hash h;
    h.Bytes(engine.Get<platform::SceneManager>().ActiveSceneName());
    h.Number(engine.time().FrameCount());
    h.Number(static_cast<std::uint32_t>(CoinsManager::GetCoins()));
    if (const EdgeManager_2* edge = EdgeManager_2::Instance.Get()) {
        h.Number(edge->points.size());
        for (const platform::Vec3& p : edge->points) h.Point(p);
    }
    for (const Character* c : engine.FindObjectsOfType<Character>()) {
        h.Bytes(c->gameObject().Name());
        h.Point(c->transform().Position());
        h.Number(static_cast<std::uint32_t>(c->BlocksCount()));
    }
    if (const GridManager* grid = GridManager::Instance.Get()) h.Number(static_cast<std::uint32_t>(grid->ActiveBlocksCount()));
    return h.Value();
}

std::string StateDigest::Line(const platform::Engine& engine) {
    // Sixteen hex digits, padded with zeros, and the terminator.
    char digest[17];
    std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(Of(engine)));
    return std::string("{\"digest\":\"") + digest + "\",\"frames\":" + std::to_string(engine.time().FrameCount()) +
           ",\"scene\":\"" + engine.Get<platform::SceneManager>().ActiveSceneName() + "\"}";
}

}  // namespace app
