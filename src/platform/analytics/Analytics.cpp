#include "platform/analytics/Analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/StorageSync.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

std::string UtcIso8601(const std::int64_t milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(milliseconds % 1000));
    return text;
}

// Appends one line and flushes it; false with the reason when any step fails. A link in place of the
// file is refused rather than followed, so a report never lands outside the data folder.
bool AppendLine(const std::filesystem::path& file, const std::string& line, std::string& error) {
    if (!DataFolder::Ensure(file.parent_path(), error)) return false;
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    const ssize_t written = ::write(fd, line.data(), line.size());
    const bool whole = written == static_cast<ssize_t>(line.size());
    if (!whole) error = written < 0 ? std::strerror(errno) : "short write";
    const bool closed = ::close(fd) == 0;
    if (whole && !closed) error = std::strerror(errno);
    return whole && closed;
}

std::string ReportLine(const std::string_view event, nlohmann::json fields) {
    const nlohmann::json line{
        {"time", UtcIso8601(Time::UtcNowMilliseconds())}, {"event", event}, {"fields", std::move(fields)}};
    return line.dump() + "\n";
}

}  // namespace

Analytics::Analytics() = default;

Analytics::Analytics(std::filesystem::path file) : file_(std::move(file)) {}

const std::filesystem::path& Analytics::File() {
    if (!file_) file_ = DataFolder::File(kFileName);
    return *file_;
}

void Analytics::GameStarted(const std::string_view _level) {
    Write(ReportLine("game_started", nlohmann::json{{"level", _level}}));
}

void Analytics::GameFinished(const bool _levelComplete, const double _score, const std::string_view _level,
                             const Fields& _extra) {
    nlohmann::json fields{{"levelComplete", _levelComplete}, {"score", _score}, {"level", _level}};
    if (!_extra.empty()) fields["extra"] = _extra;
    Write(ReportLine("game_finished", std::move(fields)));
}

void Analytics::Write(const std::string& line) {
    std::string error;
    if (!AppendLine(File(), line, error)) {
        if (!failing_) Log::Warning("analytics: cannot write " + File().string() + ": " + error);
        failing_ = true;
        return;
    }
    failing_ = false;
    ++reported_;
    StorageSync::Written();
}

}  // namespace platform
