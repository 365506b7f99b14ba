#pragma once

#include <cstdint>
#include <string_view>

namespace KilnCore::Data {

// The framework's score store. For now it holds the names and default of its saved values; the
// component (Score and Highscore) joins this class.
class DataController {
  public:
    static constexpr std::string_view DATA_SCORE = "score";          // int: never negative
    static constexpr std::string_view DATA_HIGHSCORE = "highscore";  // int: the highest score stored
    static constexpr std::int32_t DEFAULT_INT = 0;                   // the default of both
};

}  // namespace KilnCore::Data
