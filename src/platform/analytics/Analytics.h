#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Service.h"

namespace platform {

// The publisher analytics stand-in: each report is one JSON object on a line of "analytics.jsonl" in the
// data folder, {"time": "<UTC ISO 8601>", "event": "...", "fields": {...}}, appended and flushed at once.
// Reports never stop the game: a failed write is one warning per run of failures and the report is lost.
class Analytics final : public Service {
  public:
    using Fields = std::map<std::string, std::string>;
    static constexpr const char* kFileName = "analytics.jsonl";

    Analytics();                                     // the file in the data folder, resolved at first report
    explicit Analytics(std::filesystem::path file);  // a given file

    void GameStarted(std::string_view _level);  // a level started, with its number as text
    // A level finished: completed or not, its score, its number as text, extra properties.
    void GameFinished(bool _levelComplete, double _score, std::string_view _level, const Fields& _extra = {});

    std::size_t Reported() const { return reported_; }  // reports written this run

  private:
    void Write(const std::string& line);
    const std::filesystem::path& File();

    std::optional<std::filesystem::path> file_;
    std::size_t reported_ = 0;
    bool failing_ = false;  // one warning per stretch of failed writes
};

}  // namespace platform
