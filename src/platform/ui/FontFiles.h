#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Where the UI's TrueType faces are: the file named by the environment variable BOARDCUT_FONT (used for
// regular and bold text alike), else Debian's DejaVu Sans and DejaVu Sans Bold (fonts-dejavu-core); a
// missing bold face falls back to the regular one.
struct FontFiles {
    static constexpr const char* kEnvironmentVariable = "BOARDCUT_FONT";
    static constexpr const char* kDebianRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDebianBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    std::filesystem::path regular;
    std::filesystem::path bold;

    static std::optional<FontFiles> Locate(std::string* error);  // nullopt: why in error, one line
};

}  // namespace platform
