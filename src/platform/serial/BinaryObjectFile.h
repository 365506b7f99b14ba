#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/serial/Archive.h"

namespace platform {

// The binary object serialiser: saves a record to a named file in the data folder and loads it back,
// in cereal's portable binary archive (a magic number and a format version, then the record's fields).
// A record is any default-constructible type with `void Serialize(Archive&)`.
//
// Saving writes a temporary file beside the target ("<name>.tmp-" and six random characters, created
// exclusively, so no planted link is followed), syncs it and renames it over the target, so a crash
// leaves the old file or the new one, never half of one. Loading first removes the temporary files a
// killed save left behind. Loading a missing file gives no record;
// a file that does not parse is a warning and no record, never a crash, and the bad file is moved aside
// as "<name>.bad-<UTC time>" so the next save cannot overwrite it.
class BinaryObjectFile {
  public:
    enum class LoadResult { Loaded, Missing, Bad };

    template <class T>
    static bool Save(std::string_view name,
                     const T& record);  // in the data folder; false (warned) on failure

    template <class T>
    static std::optional<T> Load(std::string_view name);  // from the data folder; nullopt when missing or bad

    static bool SaveFile(const std::filesystem::path& file, const std::function<void(Archive&)>& write);
    static LoadResult LoadFile(const std::filesystem::path& file, const std::function<void(Archive&)>& read);
    static std::filesystem::path PathOf(std::string_view name);  // the file of a name in the data folder
};

template <class T>
bool BinaryObjectFile::Save(const std::string_view name, const T& record) {
    T copy = record;  // Serialize is one list for both directions, so it takes a mutable record
    return SaveFile(PathOf(name), [&copy](Archive& archive) { copy.Serialize(archive); });
}

template <class T>
std::optional<T> BinaryObjectFile::Load(const std::string_view name) {
    T record{};
    const LoadResult result =
        LoadFile(PathOf(name), [&record](Archive& archive) { record.Serialize(archive); });
    if (result != LoadResult::Loaded) return std::nullopt;
    return record;
}

}  // namespace platform
