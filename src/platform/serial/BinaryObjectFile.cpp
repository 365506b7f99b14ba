/*
 * Turns a record into bytes in memory and swaps them into place on disk, and reads them back with
 * damage contained. SaveFile serialises through PortableWriter, then writes a synced temporary,
 * renames it and syncs the folder, in that order. LoadFile clears leftover temporaries, reads the
 * whole file into memory and lets Parse run a PortableReader over it; any failure but a missing
 * file moves the file aside. WriteSyncedTemp, ReadAll and Parse hand back an error text, which the
 * public functions put into one warning.
 */
#include "platform/serial/BinaryObjectFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cereal/archives/portable_binary.hpp>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/DataFile.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/StorageSync.h"

namespace platform {

namespace {

constexpr const char* kPrefix = "[Object File]: ";
constexpr std::uint32_t kMagic = 0x54554342;  // "BCUT" read as little-endian bytes
constexpr std::uint32_t kVersion = 1;
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;  // far beyond any record; refuse to read more

// Writes bare values without names or tags, so the order in a record's field list is the format.
class PortableWriter final : public Archive {
  public:
    explicit PortableWriter(std::ostream& out) : archive_(out) {}
    bool Loading() const override { return false; }
    void Value(std::int32_t& value) override { archive_(value); }
    void Value(float& value) override { archive_(value); }
    void Value(bool& value) override { archive_(value); }
    void Value(std::string& value) override {
        // The length is widened to 64 bits so that it takes eight bytes whatever size_t is here,
        // as the reader's Count expects. "abc" takes 8 + 3 = 11 bytes.
        archive_(static_cast<std::uint64_t>(value.size()));
        archive_(cereal::binary_data(value.data(), value.size()));
    }
    void Value(std::vector<std::int32_t>& values) override {
        archive_(static_cast<std::uint64_t>(values.size()));
        for (const std::int32_t v : values) archive_(v);
    }
    // Must come before the record's fields. cereal's archive has by then written a byte of its own
    // for the byte order, so the magic number starts at the file's second byte.
    void Header() { archive_(kMagic, kVersion); }

  private:
    cereal::PortableBinaryOutputArchive archive_;
};

// Reads with every length checked against the bytes left, so a damaged length is an error and not a
// huge allocation. Short reads throw (cereal's own exception), which LoadFile turns into "bad file".
class PortableReader final : public Archive {
  public:
    // The archive reads from this same stream, so the position of in_ tells how much has been
    // consumed; size is the length of the whole input.
    explicit PortableReader(std::istringstream& in, const std::size_t size)
        : in_(in), size_(size), archive_(in) {}
    bool Loading() const override { return true; }
    void Value(std::int32_t& value) override { archive_(value); }
    void Value(float& value) override { archive_(value); }
    void Value(bool& value) override { archive_(value); }
    void Value(std::string& value) override {
        const std::size_t count = Count(1);
        value.assign(count, '\0');
        archive_(cereal::binary_data(value.data(), count));
    }
    void Value(std::vector<std::int32_t>& values) override {
        const std::size_t count = Count(sizeof(std::int32_t));
        values.assign(count, 0);
        for (std::int32_t& v : values) archive_(v);
    }
    bool Header() {
        std::uint32_t magic = 0;
        std::uint32_t version = 0;
        archive_(magic, version);
        return magic == kMagic && version == kVersion;
    }
    bool AtEnd() const { return Left() == 0; }

  private:
    // tellg answers -1 on a failed stream, which counts as nothing left instead of wrapping round
    // to a huge size.
    std::size_t Left() const {
        const auto at = in_.tellg();
        return at < 0 ? 0 : size_ - static_cast<std::size_t>(at);
    }
    // Reads a length and compares it with what is left after it. Dividing avoids the overflow that
    // count * elementBytes could have: with 10 bytes left and 4-byte elements, 10 / 4 = 2, so a
    // count of 3 throws.
    std::size_t Count(const std::size_t elementBytes) {
        std::uint64_t count = 0;
        archive_(count);
        if (count > Left() / elementBytes) throw std::runtime_error("a length runs past the end of the file");
        return static_cast<std::size_t>(count);
    }

    std::istringstream& in_;
    std::size_t size_;
    cereal::PortableBinaryInputArchive archive_;
};

// Reads errno, so it has to run before another library call can change it.
std::string Errno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

constexpr const char* kTempInfix = ".tmp-";  // "<file>.tmp-XXXXXX": a save's temporary file

// Writes the bytes to a new file of a random name beside `file` and syncs them to disk before anyone
// renames it. mkstemp creates it exclusively, so a name planted in the folder (a link to a file
// elsewhere) is never opened, let alone written through. Answers the temporary file, empty on failure.
std::filesystem::path WriteSyncedTemp(const std::filesystem::path& file, const std::string& bytes,
                                      std::string& error) {
    // mkostemp replaces the six X's in place, so from then on this string holds the real name, for
    // the result and for the removal.
    std::string name = file.string() + kTempInfix + "XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Errno("cannot create the temporary file");
        return {};
    }
    bool ok = true;
    // write may take only part of the data: if 60 of 100 bytes go out, the next turn offers the
    // other 40. An interrupted call is repeated with nothing counted.
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    // The text is made here, before close and remove can overwrite errno.
    if (!ok) error = Errno("cannot write");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = Errno("cannot sync");
    }
    // Closes after a failure too, but keeps the first error; a failed close counts as a failed
    // save, since some file systems report write errors only then.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Errno("cannot close");
    }
    if (ok) return name;
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
    return {};
}

// A save killed between creating its temporary file and renaming it leaves the file behind; nothing
// else makes names of this form. Links among them are removed, not followed.
void RemoveStaleTemps(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which cannot be opened as a folder.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const std::string prefix = file.filename().string() + kTempInfix;
    std::error_code ec;
    // Names are collected first because it is unspecified whether a running directory iterator
    // sees entries that are removed meanwhile.
    std::vector<std::filesystem::path> stale;
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->path().filename().string().rfind(prefix, 0) == 0) stale.push_back(it->path());
    for (const auto& path : stale) std::filesystem::remove(path, ec);
}

// Makes the rename itself durable.
void SyncFolder(const std::filesystem::path& folder) {
    // Best effort: the new file is already in place, so a failure here is not reported.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The whole of an open record file, bounded in size.
bool ReadAll(const DataFile& in, std::string& bytes, std::string& error) {
    struct stat info {};
    if (::fstat(in.Fd(), &info) != 0) {
        error = Errno("cannot look at the file");
        return false;
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    // Checked before the buffer is allocated. A file of exactly 16 << 20 = 16,777,216 bytes still
    // passes.
    if (size > kMaxFileBytes) {
        error = "the file is " + std::to_string(size) + " bytes, too large for a record";
        return false;
    }
    bytes.assign(static_cast<std::size_t>(size), '\0');
    // Reads just the size fstat gave: an earlier end is an error, and bytes appended meanwhile are
    // not picked up.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::read(in.Fd(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? Errno("cannot read the file") : "the file shrank while it was read";
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// The reader is built inside the try because its constructor already reads a byte and throws on an
// empty file. On false the record behind `read` may be half filled and must be dropped, as Load
// does by returning nullopt.
bool Parse(const std::string& bytes, const std::function<void(Archive&)>& read, std::string& error) {
    std::istringstream in(bytes);
    try {
        PortableReader reader(in, bytes.size());
        if (!reader.Header()) {
            error = "not a record file of this game (or of another format version)";
            return false;
        }
        read(reader);
        // A field list shorter than the one that wrote the file runs into no short read; only the
        // leftover bytes show the mismatch.
        if (!reader.AtEnd()) {
            error = "unexpected bytes after the record";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
}

}  // namespace

std::filesystem::path BinaryObjectFile::PathOf(const std::string_view name) {
    return DataFolder::File(name);
}

bool BinaryObjectFile::SaveFile(const std::filesystem::path& file,
                                const std::function<void(Archive&)>& write) {
    // Serialising in memory first means that an exception from `write` leaves the disk untouched.
    std::ostringstream out;
    {
        PortableWriter writer(out);
        writer.Header();
        write(writer);
    }
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::string error;
    std::filesystem::path temp;
    // The folder must exist before the temporary is made. If either step fails, temp stays empty,
    // which tells the cleanup below that there is nothing to remove.
    bool ok = DataFolder::Ensure(folder, error) && !(temp = WriteSyncedTemp(file, out.str(), error)).empty();
    if (ok) {
        std::error_code ec;
        // Both names are in one folder, so the rename stays within a file system and replaces the
        // target in one step.
        std::filesystem::rename(temp, file, ec);
        ok = !ec;
        if (!ok) error = "cannot replace the file: " + ec.message();
    }
    std::error_code ignored;
    if (!ok) {
        if (!temp.empty()) std::filesystem::remove(temp, ignored);
        // Only the warning is left out here; the caller gets false either way.
        if (!DataFolder::KnownUnusable(folder))
            Log::Warning(kPrefix + std::string("cannot save ") + file.string() + " (" + error + ")");
        return false;
    }
    SyncFolder(folder);
    StorageSync::Written();
    return true;
}

BinaryObjectFile::LoadResult BinaryObjectFile::LoadFile(const std::filesystem::path& file,
                                                        const std::function<void(Archive&)>& read) {
    RemoveStaleTemps(file);
    // A FIFO, device or folder in its place is as unreadable as damage, and goes aside the same way.
    const DataFile in = DataFile::Open(file, O_RDONLY);
    // Only a missing file returns quietly. Other failed opens skip reading and parsing and go on
    // to the move, with Reason as the error text.
    if (in.GetStatus() == DataFile::Status::Missing) return LoadResult::Missing;
    std::string bytes;
    std::string error = in.Reason();
    if (in.IsOpen() && ReadAll(in, bytes, error) && Parse(bytes, read, error)) return LoadResult::Loaded;
    std::string moveError;
    // An empty path means the move failed; moveError then takes the new name's place in the
    // warning.
    const std::filesystem::path moved = DataFolder::MoveAside(file, "bad", moveError);
    Log::Warning(kPrefix + file.string() + " is unreadable (" + error + "); " +
                 (moved.empty() ? moveError : "kept as " + moved.filename().string()) +
                 "; using a fresh record");
    return LoadResult::Bad;
}

}  // namespace platform
