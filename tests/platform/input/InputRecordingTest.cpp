/*
 * Builds replay bytes with the encoder and checks what Parse makes of them: an empty string and
 * the same content for good bytes, an error text for damaged ones. A recording here is a header,
 * zero or more frames, then an end record that takes the frame count and a checksum over the bytes
 * before it. The tests either use SmallRecording, whole or damaged on purpose, or encode a
 * recording of their own with one special trait.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/input/InputRecording.h"

namespace platform {
namespace {

// A small recording: a header with saved keys, three frames of input, the end record.
std::string SmallRecording() {
    RecordingHeader header{"0.1.0+assets.0123456789abcdef", 42, 0.02f, 540, 960, {{"Coins", 12}, {"Volume", 0.5f}}};
    std::string bytes = InputRecording::EncodeHeader(header);
    InputFrame pressed;
    pressed.pointerHeld = pressed.pointerPressed = true;
    pressed.pointerPosition = {100, 200};
    InputFrame dragged;
    dragged.pointerHeld = true;
    dragged.pointerDelta = {3, -4};
    dragged.keysDown = {Key::Left};
    dragged.keysHeld = {Key::Left, Key::A};
    dragged.device = InputDevice::Touch;
    // The last frame is all defaults, so a reader that carried state over from the dragged frame
    // would show it there as a held pointer.
    for (const InputFrame& f : {pressed, dragged, InputFrame{}}) bytes += InputRecording::EncodeFrame(f);
    // 3 is the number of frames appended above. The checksum covers the header and the frames, not
    // the end record itself.
    return bytes + InputRecording::EncodeEnd(3, InputRecording::Checksum(bytes));
}

TEST(InputRecordingTest, ReadsBackWhatWasWritten) {
    InputRecording r;
    ASSERT_EQ(InputRecording::Parse(SmallRecording(), r), "");
    EXPECT_EQ(r.header.buildId, "0.1.0+assets.0123456789abcdef");
    EXPECT_EQ(r.header.seed, 42u);
    EXPECT_EQ(r.header.frameDelta, 0.02f);
    EXPECT_EQ(r.header.windowHeight, 960);
    // ASSERT rather than EXPECT: a wrong size ends the test before the indexing below could run
    // past the vector.
    ASSERT_EQ(r.header.saved.size(), 2u);
    EXPECT_EQ(r.header.saved[0].second, PrefsValue(12));
    EXPECT_EQ(r.header.saved[1].second, PrefsValue(0.5f));
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_TRUE(r.frames[0].pointerPressed);
    EXPECT_EQ(r.frames[0].pointerPosition, Vec2(100, 200));
    EXPECT_EQ(r.frames[1].pointerDelta, Vec2(3, -4));
    EXPECT_EQ(r.frames[1].keysHeld, (std::vector<Key>{Key::Left, Key::A}));
    EXPECT_EQ(r.frames[1].device, InputDevice::Touch);
    EXPECT_EQ(r.frames[0].device, InputDevice::Mouse);
    EXPECT_FALSE(r.frames[2].pointerHeld);
}

// Every key can be down and held at once, F3 (the debug overlay's) included: a run recorded while the
// developer looked at the overlay replays.
TEST(InputRecordingTest, EveryKeyAtOnceReadsBack) {
    InputFrame all;
    // Counts on key values running from 0 to kLastKey without gaps; a key placed after kLastKey
    // would not be covered.
    for (int k = 0; k <= static_cast<int>(kLastKey); ++k) all.keysDown.push_back(static_cast<Key>(k));
    all.keysHeld = all.keysDown;
    std::string bytes = InputRecording::EncodeHeader({"build", 1, 0.02f, 540, 960, {}});
    bytes += InputRecording::EncodeFrame(all);
    // The checksum is worked out before += appends, so it sees just the header and the frame.
    bytes += InputRecording::EncodeEnd(1, InputRecording::Checksum(bytes));
    InputRecording r;
    ASSERT_EQ(InputRecording::Parse(bytes, r), "");
    ASSERT_EQ(r.frames.size(), 1u);
    EXPECT_EQ(r.frames[0].keysDown, all.keysDown);
    EXPECT_EQ(r.frames[0].keysHeld, all.keysHeld);
}

TEST(InputRecordingTest, EveryCutAndEveryFlippedBitIsRefused) {
    const std::string good = SmallRecording();
    InputRecording r;
    // Starts at 0, the empty input, and stops one short of the full length, which would parse.
    for (std::size_t size = 0; size < good.size(); ++size)
        EXPECT_NE(InputRecording::Parse(good.substr(0, size), r), "") << "cut at " << size;
    for (std::size_t at = 0; at < good.size(); ++at)
        for (int bit = 0; bit < 8; ++bit) {
            std::string bad = good;
            // Flips a single bit: with bit 3, 0x41 becomes 0x49. The XOR yields an int, hence the
            // cast back.
            bad[at] = static_cast<char>(bad[at] ^ (1 << bit));
            EXPECT_NE(InputRecording::Parse(bad, r), "") << "byte " << at << " bit " << bit;
        }
    // Bytes after the end record count as damage too, even when all before them is intact.
    EXPECT_NE(InputRecording::Parse(good + "x", r), "");
}

TEST(InputRecordingTest, ForeignFilesAndHugeCountsAreRefusedByName) {
    InputRecording r;
    EXPECT_EQ(InputRecording::Parse("PNG and more bytes than a magic", r),
              "not a boardcut replay (no replay magic at the start)");
    std::string future = SmallRecording();
    // The version starts right after the magic, so 1 becomes 9. The checksum no longer fits
    // either, so the expected text also holds Parse to reporting the version first.
    future[InputRecording::kMagic.size()] = 9;
    EXPECT_EQ(InputRecording::Parse(future, r), "replay format version 9 is not the one this build reads (1)");
    // A build id length of 65535: refused before anything that size is read or allocated.
    std::string huge = SmallRecording();
    // The length takes the third and fourth bytes after the magic; 0xFF in both gives 65535 in
    // either byte order.
    huge[InputRecording::kMagic.size() + 2] = huge[InputRecording::kMagic.size() + 3] = static_cast<char>(0xFF);
    EXPECT_EQ(InputRecording::Parse(huge, r), "damaged: the header is cut short or holds an oversized build id");
}

// What a replay sets up is damage when the game could not run with it: a frame delta outside the
// physics step's range (game time would stand still), a saved value the store cannot hold (NaN).
TEST(InputRecordingTest, AFrameDeltaOrASavedValueTheGameCannotUseIsDamage) {
    struct Case {
        float frameDelta;
        float saved;
        std::string error;
    };
    // Each case spoils one value and keeps the other usable (0.5 saved, 0.02 delta), so the error
    // can be traced to that value. The deltas miss the range on both sides, too small and too
    // large.
    const Case cases[] = {
        {1e-7f, 0.5f, "damaged: the frame delta is outside the physics step's range"},
        {0.5f, 0.5f, "damaged: the frame delta is outside the physics step's range"},
        {0.02f, std::numeric_limits<float>::quiet_NaN(), "damaged: saved key progress has no readable value"},
        {0.02f, std::numeric_limits<float>::infinity(), "damaged: saved key progress has no readable value"},
    };
    for (const Case& c : cases) {
        const RecordingHeader header{"build", 1, c.frameDelta, 540, 960, {{"progress", c.saved}}};
        const std::string head = InputRecording::EncodeHeader(header);
        // No frames, but a matching count and checksum, so the refusal has to come from the
        // header's values.
        const std::string bytes = head + InputRecording::EncodeEnd(0, InputRecording::Checksum(head));
        InputRecording r;
        EXPECT_EQ(InputRecording::Parse(bytes, r), c.error) << c.frameDelta << " " << c.saved;
    }
}

}  // namespace
}  // namespace platform
