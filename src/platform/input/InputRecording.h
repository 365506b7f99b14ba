#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/InputFrame.h"
#include "platform/prefs/PrefsValue.h"

namespace platform {

// What a recorded run starts from: the build that made it, the random seed, the fixed frame delta, the
// window size (pointer positions are window pixels) and the saved preferences at the start.
struct RecordingHeader {
    std::string buildId;
    std::uint64_t seed = 0;
    float frameDelta = 0.0f;
    std::int32_t windowWidth = 0;
    std::int32_t windowHeight = 0;
    std::vector<std::pair<std::string, PrefsValue>> saved;
};

// A replay file: a header, then one record per frame of input as polled, then an end record with the
// frame count and a checksum of everything before it. Little-endian binary behind a magic and a format
// version. Every count the file sets is bounded before anything is allocated for it, so a damaged file
// is refused, never a large allocation or a crash.
class InputRecording {
  public:
    static constexpr std::string_view kMagic{"BOARDCUT-REPLAY", 15};
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::uintmax_t kMaxFileBytes = 256u << 20;  // some days of play
    static constexpr std::size_t kMaxBuildId = 256;
    static constexpr std::size_t kMaxSavedKeys = 64;
    static constexpr std::size_t kMaxKeyName = 64;
    static constexpr std::size_t kMaxKeysPerFrame = static_cast<std::size_t>(kLastKey) + 1;  // every Key

    RecordingHeader header;
    std::vector<InputFrame> frames;

    // Reads and checks a whole file: empty on success, else the reason it is refused.
    static std::string Read(const std::filesystem::path& file, InputRecording& out);
    static std::string Parse(std::string_view bytes, InputRecording& out);  // the same, from memory

    // The file's parts, in order; the end record closes what came before.
    static std::string EncodeHeader(const RecordingHeader& header);
    static std::string EncodeFrame(const InputFrame& frame);
    static std::string EncodeEnd(std::uint64_t frames, std::uint32_t checksum);  // checksum of all before it
    static std::uint32_t Checksum(std::string_view bytes, std::uint32_t running = 2166136261u);  // FNV-1a
};

}  // namespace platform
