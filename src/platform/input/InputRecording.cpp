/*
 * Turns recorded input into bytes and back: a header, one tagged record per frame, then an end
 * record with the frame count and a checksum. The Encode functions each return one piece; the
 * caller joins them in that order and keeps the running checksum that EncodeEnd needs. Read loads
 * a file and hands it to Parse, which walks the same layout and stops at the first thing out of
 * place. Errors are returned as text, empty on success. The order and width of the fields are
 * fixed both in the encoders and in the parsers, so the two must change together.
 */
#include "platform/input/InputRecording.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>
#include <type_traits>

#include "platform/core/ProjectSettings.h"
#include "platform/math/MathUtil.h"

namespace platform {

namespace {

constexpr char kFrameTag = 'F';
constexpr char kEndTag = 'E';
// These fill the low four bits of a frame's flags and the device the high four: a finger held and
// just pressed is 1 + 2 + (1 << 4) = 19.
constexpr std::uint8_t kHeld = 1, kPressed = 2, kReleased = 4, kQuit = 8;
constexpr int kDeviceShift = 4;  // the device in use, in the flags' high bits
constexpr std::uint8_t kLastDevice = static_cast<std::uint8_t>(InputDevice::Keys);
constexpr std::uint8_t kIntValue = 0, kFloatValue = 1;
// Keys are stored by enum value, so 9 (F3) is the highest accepted and 10 is refused. Reordering
// Key would change what existing recordings mean.
constexpr std::uint8_t kKeyCount = static_cast<std::uint8_t>(kLastKey) + 1;

class Writer {
  public:
    // Writes the lowest byte first on any machine: a 16-bit 300 becomes 44, 1. The type of the
    // argument sets the width in the file, which is why callers cast before they call.
    template <class T> void Put(const T value) {
        static_assert(std::is_integral_v<T>);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bytes_.push_back(static_cast<char>(static_cast<std::make_unsigned_t<T>>(value) >> (8 * i) & 0xFF));
    }
    void PutFloat(const float value) { Put(FloatBits(value)); }
    // The length takes two bytes, so a text must stay below 65536 bytes; EncodeHeader cuts its
    // texts first.
    void PutText(const std::string_view text) {
        Put(static_cast<std::uint16_t>(text.size()));
        bytes_.append(text);
    }
    void PutRaw(const std::string_view raw) { bytes_.append(raw); }
    std::string Take() { return std::move(bytes_); }

  private:
    std::string bytes_;
};

// Reads little-endian values; once anything runs past the end every later read fails too.
class Reader {
  public:
    explicit Reader(const std::string_view bytes) : bytes_(bytes) {}
    template <class T> bool Get(T& out) {
        static_assert(std::is_integral_v<T>);
        // at_ moves only after a check like this has passed, so it never exceeds the size and the
        // subtraction cannot wrap. A refused read leaves out as it was.
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::make_unsigned_t<T> value = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(bytes_[at_ + i])) << (8 * i);
        at_ += sizeof(T);
        out = static_cast<T>(value);
        return true;
    }
    bool GetFloat(float& out) {
        std::uint32_t bits = 0;
        if (!Get(bits)) return false;
        out = FloatFromBits(bits);
        return true;
    }
    bool GetText(std::string& out, const std::size_t limit) {
        std::uint16_t size = 0;
        if (!Get(size) || size > limit || bytes_.size() - at_ < size) return false;
        out.assign(bytes_.substr(at_, size));
        at_ += size;
        return true;
    }
    // The view points into the bytes the Reader was given and is valid only as long as they are;
    // GetText copies instead.
    bool GetRaw(const std::size_t size, std::string_view& out) {
        if (bytes_.size() - at_ < size) return false;
        out = bytes_.substr(at_, size);
        at_ += size;
        return true;
    }
    std::size_t Offset() const { return at_; }
    bool AtEnd() const { return at_ == bytes_.size(); }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

void PutKeys(Writer& w, const std::vector<Key>& keys) {
    w.Put(static_cast<std::uint8_t>(keys.size()));
    for (const Key k : keys) w.Put(static_cast<std::uint8_t>(k));
}

// Fails on a count above the limit or an unknown key. Testing the value before the cast keeps
// numbers outside the enum out of the frame.
bool GetKeys(Reader& r, std::vector<Key>& keys) {
    std::uint8_t count = 0;
    if (!r.Get(count) || count > InputRecording::kMaxKeysPerFrame) return false;
    keys.resize(count);
    for (Key& k : keys) {
        std::uint8_t value = 0;
        if (!r.Get(value) || value >= kKeyCount) return false;
        k = static_cast<Key>(value);
    }
    return true;
}

bool GetFiniteVec(Reader& r, Vec2& v) { return r.GetFloat(v.x) && r.GetFloat(v.y) && std::isfinite(v.x) && std::isfinite(v.y); }

// The magic and version are tested before the rest, so a foreign file or another format version
// gets its own message instead of being misread as damaged.
std::string ParseHeader(Reader& r, RecordingHeader& h) {
    std::string_view magic;
    std::uint16_t version = 0;
    if (!r.GetRaw(InputRecording::kMagic.size(), magic) || magic != InputRecording::kMagic)
        return "not a boardcut replay (no replay magic at the start)";
    if (!r.Get(version)) return "damaged: the header is cut short";
    if (version != InputRecording::kVersion)
        return "replay format version " + std::to_string(version) + " is not the one this build reads (" +
               std::to_string(InputRecording::kVersion) + ")";
    std::uint8_t savedCount = 0;
    if (!r.GetText(h.buildId, InputRecording::kMaxBuildId) || !r.Get(h.seed) || !r.GetFloat(h.frameDelta) ||
        !r.Get(h.windowWidth) || !r.Get(h.windowHeight) || !r.Get(savedCount))
        return "damaged: the header is cut short or holds an oversized build id";
    if (!ProjectSettings::StepInRange(h.frameDelta))
        return "damaged: the frame delta is outside the physics step's range";
    if (h.windowWidth < 1 || h.windowHeight < 1 || h.windowWidth > 16384 || h.windowHeight > 16384)
        return "damaged: the window size is out of range";
    if (savedCount > InputRecording::kMaxSavedKeys) return "damaged: too many saved keys";
    for (std::uint8_t i = 0; i < savedCount; ++i) {
        std::string name;
        std::uint8_t type = 0;
        if (!r.GetText(name, InputRecording::kMaxKeyName) || !r.Get(type)) return "damaged: a saved key is cut short";
        std::int32_t number = 0;
        float real = 0.0f;
        // A value that cannot be read falls through both tests to the error. The name is moved
        // away only on success, so the message can still use it.
        if (type == kIntValue && r.Get(number)) {
            h.saved.emplace_back(std::move(name), number);
        } else if (type == kFloatValue && r.GetFloat(real) && std::isfinite(real)) {  // a store holds no NaN
            h.saved.emplace_back(std::move(name), real);
        } else {
            return "damaged: saved key " + name + " has no readable value";
        }
    }
    return {};
}

std::string ParseFrame(Reader& r, InputFrame& f) {
    std::uint8_t flags = 0;
    // The chain reads the fields in the order EncodeFrame writes them and stops at the first
    // failure. Flags of 48 give device 3, above kLastDevice (2), and are refused, so the device
    // cast below yields a real one.
    if (!r.Get(flags) || (flags >> kDeviceShift) > kLastDevice || !GetFiniteVec(r, f.pointerPosition) ||
        !GetFiniteVec(r, f.pointerDelta) || !GetKeys(r, f.keysDown) || !GetKeys(r, f.keysHeld))
        return "damaged: frame record at byte " + std::to_string(r.Offset()) + " is cut short or out of range";
    f.pointerHeld = (flags & kHeld) != 0;
    f.pointerPressed = (flags & kPressed) != 0;
    f.pointerReleased = (flags & kReleased) != 0;
    f.quit = (flags & kQuit) != 0;
    f.device = static_cast<InputDevice>(flags >> kDeviceShift);
    return {};
}

}  // namespace

std::string InputRecording::EncodeHeader(const RecordingHeader& h) {
    Writer w;
    w.PutRaw(kMagic);
    w.Put(kVersion);
    // Cut to the limit ParseHeader enforces, since it refuses a longer id.
    w.PutText(h.buildId.substr(0, kMaxBuildId));
    w.Put(h.seed);
    w.PutFloat(h.frameDelta);
    w.Put(h.windowWidth);
    w.Put(h.windowHeight);
    // Entries past the limit are left out, and the count written is the clamped one, so it matches
    // the entries that follow.
    const std::size_t count = std::min(h.saved.size(), kMaxSavedKeys);
    w.Put(static_cast<std::uint8_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const auto& [name, value] = h.saved[i];
        w.PutText(std::string_view(name).substr(0, kMaxKeyName));
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            w.Put(kIntValue);
            w.Put(*number);
        } else {
            w.Put(kFloatValue);
            w.PutFloat(std::get<float>(value));
        }
    }
    return w.Take();
}

// The tag goes first because Parse consumes it to choose the record; ParseFrame starts at the
// flags.
std::string InputRecording::EncodeFrame(const InputFrame& f) {
    Writer w;
    w.Put(static_cast<std::uint8_t>(kFrameTag));
    w.Put(static_cast<std::uint8_t>((f.pointerHeld ? kHeld : 0) | (f.pointerPressed ? kPressed : 0) |
                                    (f.pointerReleased ? kReleased : 0) | (f.quit ? kQuit : 0) |
                                    static_cast<std::uint8_t>(f.device) << kDeviceShift));
    w.PutFloat(f.pointerPosition.x);
    w.PutFloat(f.pointerPosition.y);
    w.PutFloat(f.pointerDelta.x);
    w.PutFloat(f.pointerDelta.y);
    PutKeys(w, f.keysDown);
    PutKeys(w, f.keysHeld);
    return w.Take();
}

// Expects the checksum of the header and all frame records in file order, and the number of those
// records; Parse compares both.
std::string InputRecording::EncodeEnd(const std::uint64_t frames, const std::uint32_t checksum) {
    Writer w;
    w.Put(static_cast<std::uint8_t>(kEndTag));
    w.Put(frames);
    w.Put(Checksum(std::string_view(&kEndTag, 1), checksum));  // the tag belongs to what is covered
    return w.Take();
}

// Each step builds on the last, so passing one call's result as the next call's running value
// equals a single pass over the joined bytes. The unsigned cast stops bytes above 127 from being
// sign-extended into the upper bits.
std::uint32_t InputRecording::Checksum(const std::string_view bytes, std::uint32_t running) {
    for (const char c : bytes) running = (running ^ static_cast<unsigned char>(c)) * 16777619u;
    return running;
}

std::string InputRecording::Parse(const std::string_view bytes, InputRecording& out) {
    // Drops what an earlier parse left. After an error out may hold the header and some frames, so
    // use it only when the returned string is empty.
    out = {};
    Reader r(bytes);
    if (std::string error = ParseHeader(r, out.header); !error.empty()) return error;
    for (;;) {
        std::uint8_t tag = 0;
        if (!r.Get(tag)) return "damaged: the file ends without its end record (the recording was cut short)";
        if (tag == kEndTag) break;
        // The tag has already been read, so one is taken off to name its own byte.
        if (tag != kFrameTag) return "damaged: unknown record at byte " + std::to_string(r.Offset() - 1);
        InputFrame& frame = out.frames.emplace_back();
        if (std::string error = ParseFrame(r, frame); !error.empty()) return error;
    }
    // Taken right after the end tag and before the count and checksum are read, to cover the same
    // bytes as EncodeEnd.
    const std::size_t covered = r.Offset();
    std::uint64_t frames = 0;
    std::uint32_t checksum = 0;
    if (!r.Get(frames) || !r.Get(checksum) || !r.AtEnd()) return "damaged: the end record is cut short or followed by bytes";
    if (frames != out.frames.size()) return "damaged: the end record counts a different number of frames";
    if (checksum != Checksum(bytes.substr(0, covered))) return "damaged: the checksum does not match";
    return {};
}

std::string InputRecording::Read(const std::filesystem::path& file, InputRecording& out) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return file.string() + ": " + ec.message();
    // Tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > kMaxFileBytes) return file.string() + ": larger than any replay (" + std::to_string(size) + " bytes)";
    std::ifstream in(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');  // bounded above
    // A file that cannot be opened, or has shrunk since it was measured, fails here. An empty one
    // passes and gets Parse's message about the missing magic.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return file.string() + ": the file cannot be read";
    if (std::string error = Parse(bytes, out); !error.empty()) return file.string() + ": " + error;
    return {};
}

}  // namespace platform
