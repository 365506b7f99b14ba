/*
 * Opens a file without waiting, accepts it only if the descriptor proves to be a regular file, and
 * otherwise returns a status with a reason. A successful open yields an object that owns the
 * descriptor. Ownership passes on by move and ends in Close or the destructor, with -1 marking an
 * object that has nothing to close.
 */
#include "platform/prefs/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

DataFile DataFile::Open(const std::filesystem::path& file, const int flags, const mode_t mode) {
    const std::string name = file.filename().string();
    const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        // Saved at once, because the lstat below may overwrite errno.
        const int openErrno = errno;
        // Refused for what it is (a folder, a link under O_NOFOLLOW, a FIFO nobody reads): say what.
        struct stat entry {};
        // lstat looks at the entry itself, so a link refused under O_NOFOLLOW is reported as a
        // link and not as its target.
        if (::lstat(file.c_str(), &entry) == 0 && !S_ISREG(entry.st_mode))
            return {Status::NotPlain, -1, name + " is " + KindOf(entry.st_mode)};
        if (openErrno == ENOENT) return {Status::Missing, -1, name + " is missing"};
        return {Status::Failed, -1, std::strerror(openErrno)};
    }
    struct stat info {};
    // The check uses the descriptor, so it judges what was really opened, even if the name now
    // points elsewhere.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string reason = name + " is " + KindOf(info.st_mode);
        ::close(fd);
        return {Status::NotPlain, -1, reason};
    }
    // A plain file never blocks; its reads and writes are the ordinary, waiting kind again.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return {Status::Open, fd, ""};
}

std::string DataFile::KindOf(const mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a plain file";
}

DataFile::DataFile(DataFile&& other) noexcept
    : status_(other.status_), fd_(std::exchange(other.fd_, -1)), reason_(std::move(other.reason_)) {}

// Without the self-check, assigning an object to itself would close its own descriptor.
DataFile& DataFile::operator=(DataFile&& other) noexcept {
    if (this == &other) return *this;
    if (fd_ >= 0) ::close(fd_);
    status_ = other.status_;
    fd_ = std::exchange(other.fd_, -1);
    reason_ = std::move(other.reason_);
    return *this;
}

DataFile::~DataFile() {
    if (fd_ >= 0) ::close(fd_);
}

// The descriptor is given up before the result is known, so the destructor won't close that number
// again after a failure. A second call returns true.
bool DataFile::Close(std::string& error) {
    if (fd_ < 0) return true;
    const bool closed = ::close(std::exchange(fd_, -1)) == 0;
    if (!closed) error = std::strerror(errno);
    return closed;
}

}  // namespace platform
