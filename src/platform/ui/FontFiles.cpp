/*
 * Chooses the regular and bold font paths, the environment variable first and the Debian files
 * after it. Only existence is checked here; parsing is left to Font::Load.
 */
#include "platform/ui/FontFiles.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace {
bool IsFile(const std::filesystem::path& path) {
    // With an error code, a path that cannot be examined counts as no file instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

std::optional<FontFiles> FontFiles::Locate(std::string* error) {
    // An empty variable counts as unset, but a wrong path is an error and does not fall back to
    // Debian's files.
    if (const char* chosen = std::getenv(kEnvironmentVariable); chosen && *chosen) {
        if (IsFile(chosen)) return FontFiles{chosen, chosen};
        if (error) *error = std::string("no font: ") + kEnvironmentVariable + "=" + chosen + " is not a file";
        return std::nullopt;
    }
    if (!IsFile(kDebianRegular)) {
        if (error)
            *error = std::string("no font: ") + kDebianRegular + " is missing; install fonts-dejavu-core or set " +
                     kEnvironmentVariable + " to a TrueType file";
        return std::nullopt;
    }
    return FontFiles{kDebianRegular, IsFile(kDebianBold) ? kDebianBold : kDebianRegular};
}

}  // namespace platform
