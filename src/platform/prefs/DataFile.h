#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace platform {

// A file of the data folder, opened so that nothing found there can stall the game: the open never waits
// (a FIFO without a writer, a device), and what it opened must be a plain file, else it is closed again
// and its kind named. Whoever opens it then moves the entry aside or skips it, with one warning. Owns
// its descriptor.
class DataFile {
  public:
    enum class Status {
        Open,      // a plain file, ready
        Missing,   // nothing of that name
        NotPlain,  // a FIFO, device, socket, folder (or, with O_NOFOLLOW, a link): Reason() names it
        Failed,    // the open failed otherwise: Reason() says why
    };

    // `flags` as for open(2); O_NONBLOCK and O_CLOEXEC are added (and O_NONBLOCK dropped once it is
    // known to be a plain file).
    static DataFile Open(const std::filesystem::path& file, int flags, mode_t mode = 0644);
    static std::string KindOf(mode_t mode);  // "a FIFO", "a folder", ... for any entry but a plain file

    DataFile(DataFile&& other) noexcept;
    DataFile& operator=(DataFile&& other) noexcept;
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;
    ~DataFile();  // closes, unchecked; Close() is the checked way

    Status GetStatus() const { return status_; }
    bool IsOpen() const { return status_ == Status::Open; }
    const std::string& Reason() const { return reason_; }  // why it is not open; empty when it is
    int Fd() const { return fd_; }                         // -1 unless open

    bool Close(std::string& error);  // false with the reason when the close reports a failure

  private:
    DataFile(Status status, int fd, std::string reason)
        : status_(status), fd_(fd), reason_(std::move(reason)) {}

    Status status_ = Status::Missing;
    int fd_ = -1;
    std::string reason_;
};

}  // namespace platform
