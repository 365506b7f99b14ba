#pragma once

#include <cstdint>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace KilnCore::Data {

// The framework's score store: a score and a high score kept in the preferences store, not in fields.
// Game singleton.
class DataController : public platform::Component {
  public:
    static platform::Ref<DataController> instance;
    static constexpr std::string_view DATA_SCORE = "score";          // int: never negative
    static constexpr std::string_view DATA_HIGHSCORE = "highscore";  // int: the highest score stored
    static constexpr std::int32_t DEFAULT_INT = 0;                   // the default of both

    std::int32_t Score() const;          // the stored score
    void SetScore(std::int32_t _value);  // stores it (a negative one as 0) and raises the high score past it
    std::int32_t Highscore() const;      // the stored high score

    void Awake() override;

  private:
    void SetHighscore(std::int32_t _value);
    void SaveInt(std::string_view _data, std::int32_t _value);
    std::int32_t GetInt(std::string_view _data) const;
};

}  // namespace KilnCore::Data
