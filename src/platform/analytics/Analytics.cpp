#include "platform/analytics/Analytics.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/prefs/DataFile.h"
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

// The line, after a newline when the file's last byte is not one (a run that ended in the middle of a
// line, before this writer cut short lines back), so the new line never glues onto a torn one.
std::string Separated(const int fd, const off_t size, const std::string& line) {
    char last = '\n';
    if (size > 0 && ::pread(fd, &last, 1, size - 1) != 1) last = '\n';
    return last == '\n' ? line : "\n" + line;
}

// Appends one line with one write of the whole buffer; false with the reason when any step fails. A
// write that comes up short is cut back to where the line began, so a reader sees whole lines only. A
// link in place of the file is refused rather than followed, so a report never lands outside the data
// folder; a FIFO, device or folder there is refused without waiting on it.
bool AppendLine(const std::filesystem::path& file, const std::string& line, std::string& error) {
    if (!DataFolder::Ensure(file.parent_path(), error)) return false;
    DataFile out = DataFile::Open(file, O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW);  // read: its last byte
    if (!out.IsOpen()) {
        error = out.Reason();
        return false;
    }
    struct stat info {};
    if (::fstat(out.Fd(), &info) != 0) {
        error = std::strerror(errno);
        return false;
    }
    const std::string bytes = Separated(out.Fd(), info.st_size, line);
    const ssize_t written = ::write(out.Fd(), bytes.data(), bytes.size());
    const bool whole = written == static_cast<ssize_t>(bytes.size());
    if (!whole) {
        error = written < 0 ? std::strerror(errno) : "short write";
        if (written > 0 && ::ftruncate(out.Fd(), info.st_size) != 0) error += "; the torn line stays";
    }
    std::string closeError;
    const bool closed = out.Close(closeError);
    if (whole && !closed) error = closeError;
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
        if (!failing_ && !DataFolder::KnownUnusable(File().parent_path()))
            Log::Warning("analytics: cannot write " + File().string() + ": " + error);
        failing_ = true;
        return;
    }
    failing_ = false;
    ++reported_;
    StorageSync::Written();
}

}  // namespace platform
