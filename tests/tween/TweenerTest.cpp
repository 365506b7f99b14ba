/*
 * Runs a float tweener on a headless fixed-step engine and checks the stream of calls it makes:
 * which segments play, how many frames each lasts, and how delay, time scale and failing handlers
 * affect it. A recorder component starts the tweener's routine and logs its set and move calls.
 * The tests then rebuild the timeline from those moves, relying on the move that ends a segment
 * carrying a time above 1. Each run is started first and advanced by frames afterwards, since
 * starting alone sets no value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "tween/TweenLerp.h"
#include "tween/TweenTestEngine.h"
#include "tween/Tweener.h"

namespace {

using Tween::Keyframe;
using Tween::Tweener;
using tween_testing::kFrame;

struct Move {
    float from;
    float to;
    float nTime;
};

// Owns a float tweener the way the tween components do, and notes every call it gets.
class Recorder : public platform::Component {
public:
    std::vector<float> sets;
    std::vector<Move> moves;
    std::vector<std::uint64_t> setFrames;

    // Attaches both handlers before the routine starts, so no call can be missed. Loop() holds an
    // optional that is empty without keys, hence the check. The routine is moved out of it, so one
    // tweener can be started once. The tweener stays a member because tests add and remove
    // handlers while it plays.
    void Run(std::vector<Keyframe<float>> keys, const float duration, const float delay, const bool wrap) {
        tweener = std::make_unique<Tweener<float>>(std::move(keys), duration, delay, wrap, time());
        tweener->OnSetValue.Add(*this, &Recorder::OnSet);
        tweener->OnMoveValue.Add(*this, &Recorder::OnMove);
        if (tweener->Loop()) StartRoutine(std::move(*tweener->Loop()));
    }
    void OnSet(const float v) {
        sets.push_back(v);
        setFrames.push_back(time().FrameCount());
    }
    void OnMove(const float c, const float t, const float n) { moves.push_back({c, t, n}); }
    // Takes the same arguments as OnMove, so it can sit on the same event between two working
    // handlers.
    void Throw(float, float, float) { throw std::runtime_error("target gone"); }

    // The segments played so far, as (from, to) pairs, one per segment.
    std::vector<std::pair<float, float>> Segments() const {
        // A pair is taken from the first move of a segment, so a segment still under way counts
        // too. Times 0.5, 1.0, 1.25, 0.5 give two pairs: 1.0 does not end the first segment, 1.25
        // does.
        std::vector<std::pair<float, float>> out;
        bool fresh = true;
        for (const Move& m : moves) {
            if (fresh) out.emplace_back(m.from, m.to);
            fresh = m.nTime > 1.0f;  // the move that ends a segment passes a time above 1
        }
        return out;
    }
    // Frames each segment lasted.
    std::vector<int> SegmentFrames() const {
        // Starts with an open count of 0 and opens another after each ending move. A last segment
        // still under way keeps the frames it has had so far.
        std::vector<int> out{0};
        for (const Move& m : moves) {
            ++out.back();
            if (m.nTime > 1.0f) out.push_back(0);
        }
        // Drops the count opened by an ending move that nothing followed, and also the initial 0
        // when there were no moves at all.
        if (out.back() == 0) out.pop_back();
        return out;
    }

    std::unique_ptr<Tweener<float>> tweener;
};

class TweenerTest : public ::testing::Test, protected tween_testing::TweenTestEngine {
protected:
    Recorder& NewRecorder() { return engine.CreateObject("r").AddComponent<Recorder>(); }
    // The value of a key is its index, so a recorded pair names the keys it ran between: (2, 0) is
    // the third key back to the first.
    static std::vector<Keyframe<float>> Keys(const std::vector<float>& times) {
        std::vector<Keyframe<float>> keys;
        for (std::size_t i = 0; i < times.size(); ++i) keys.emplace_back(static_cast<float>(i), times[i]);
        return keys;
    }
};

struct SequenceCase {
    const char* name;
    std::vector<float> times;  // key i has value i
    bool wrap;
    // Only the opening of the playback; the tweener repeats, so more segments may follow.
    std::vector<std::pair<float, float>> segments;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of raw bytes.
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class TweenerSequenceTest : public TweenerTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(TweenerSequenceTest, PlaysTheSegmentsInOrder) {
    const SequenceCase& c = GetParam();
    Recorder& r = NewRecorder();
    r.Run(Keys(c.times), 1.0f, 0.0f, c.wrap);
    // 96 frames. The longest case needs four segments of 1 s at 9 frames each, so 36.
    RunSeconds(12.0f);
    std::vector<std::pair<float, float>> played = r.Segments();
    // Checked before the resize, which would otherwise pad a short playback with (0, 0) pairs.
    ASSERT_GE(played.size(), c.segments.size());
    played.resize(c.segments.size());
    EXPECT_EQ(played, c.segments);
    EXPECT_EQ(r.sets, std::vector<float>{0.0f});  // the first key, once
}

// With wrap the starting key moves on by one, without it by two, modulo the number of keys. Three
// keys without wrap therefore start at 0, 2, 1 and 0 again.
INSTANTIATE_TEST_SUITE_P(
    Table, TweenerSequenceTest,
    ::testing::Values(
        SequenceCase{"two_keys_wrap_back_and_forth", {0, 1}, true, {{0, 1}, {1, 0}, {0, 1}, {1, 0}}},
        SequenceCase{"two_keys_no_wrap_restart", {0, 1}, false, {{0, 1}, {0, 1}, {0, 1}}},
        SequenceCase{
            "three_keys_wrap_closes_the_loop", {0, 0.5f, 1}, true, {{0, 1}, {1, 2}, {2, 0}, {0, 1}, {1, 2}}},
        SequenceCase{"three_keys_no_wrap_skips_a_key", {0, 0.5f, 1}, false, {{0, 1}, {2, 0}, {1, 2}, {0, 1}}},
        SequenceCase{"four_keys_no_wrap_in_pairs", {0, 0.25f, 0.5f, 1}, false, {{0, 1}, {2, 3}, {0, 1}}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(TweenerTest, SegmentsLastTheirLengthPlusOneFrame) {
    // 0, 0.5 and 1 with wrap over 1 s: 0.5, 0.5, then the closing |0 - 1| x 1 = 1 s. Each segment ends
    // on the first frame whose timer is strictly beyond its length, and the excess is dropped.
    Recorder& r = NewRecorder();
    r.Run(Keys({0, 0.5f, 1}), 1.0f, 0.0f, true);
    RunSeconds(5.0f);
    const std::vector<int> frames = r.SegmentFrames();
    ASSERT_GE(frames.size(), 4u);
    // Four frames bring the timer to exactly 0.5 s, which does not end the segment; the fifth, at
    // 0.625 s, does. The 1 s segment likewise takes 8 + 1 frames.
    EXPECT_EQ(std::vector<int>(frames.begin(), frames.begin() + 4), (std::vector<int>{5, 5, 9, 5}));
    EXPECT_FLOAT_EQ(r.moves[0].nTime, kFrame / 0.5f);  // the first move already holds a frame's time
    EXPECT_FLOAT_EQ(r.moves[4].nTime, 1.25f);          // the ending move is not clamped
}

TEST_F(TweenerTest, KeysOutOfOrderGiveSegmentsAsLongAsForwardOnes) {
    Recorder& r = NewRecorder();
    // The length is the absolute difference, |0 - 1| x 1 s. A signed length of -1 s would end the
    // segment on its first frame.
    r.Run(Keys({1, 0}), 1.0f, 0.0f, true);  // 1 s each way
    RunSeconds(4.0f);
    EXPECT_EQ(r.SegmentFrames()[0], 9);
    EXPECT_EQ(r.SegmentFrames()[1], 9);
}

TEST_F(TweenerTest, DelayWaitsOnceInScaledTime) {
    Recorder& r = NewRecorder();
    r.Run(Keys({0, 1}), 0.5f, 3.0f, false);
    // 23 frames, one short of the delay. Unlike a segment, the delay ends when 3 s is reached
    // exactly, on frame 24.
    RunSeconds(3.0f - kFrame);
    EXPECT_TRUE(r.sets.empty());
    EXPECT_TRUE(r.moves.empty());
    RunFrames(1);
    ASSERT_EQ(r.sets.size(), 1u);
    EXPECT_EQ(r.moves.size(), 1u);  // set and first move in the same step
    RunSeconds(3.0f);
    EXPECT_EQ(r.sets.size(), 1u);  // later cycles do not wait again
    // One move on the frame that ended the delay and 24 in the 3 s after it, across several
    // restarts.
    EXPECT_EQ(r.moves.size(), 25u);
}

TEST_F(TweenerTest, ZeroDelayStillWaitsForTheNextFrame) {
    Recorder& r = NewRecorder();
    r.Run(Keys({0, 1}), 1.0f, 0.0f, false);
    EXPECT_TRUE(r.sets.empty());
    RunFrames(1);
    EXPECT_EQ(r.sets.size(), 1u);
}

TEST_F(TweenerTest, TimeScaleZeroHoldsTheDelayAndTheSegment) {
    Recorder& r = NewRecorder();
    r.Run(Keys({0, 1}), 1.0f, 0.5f, false);
    engine.time().SetTimeScale(0.0f);
    RunSeconds(5.0f);
    EXPECT_TRUE(r.sets.empty());
    engine.time().SetTimeScale(1.0f);
    // Six frames: four use up the 0.5 s delay, so the 1 s segment is still open when time stops
    // again.
    RunSeconds(0.75f);
    const std::size_t moved = r.moves.size();
    const float reached = r.moves.back().nTime;
    engine.time().SetTimeScale(0.0f);
    RunSeconds(2.0f);
    EXPECT_EQ(r.moves.size(), moved + 16);  // a move every frame, at the same place
    // Exact equality is right here: a scaled frame time of 0 adds nothing to the timer.
    EXPECT_EQ(r.moves.back().nTime, reached);
}

TEST_F(TweenerTest, AFrameLongerThanTheSegmentOvershootsThenStartsTheNextSegment) {
    Recorder& r = NewRecorder();
    r.Run(Keys({0, 1}), 0.05f, 0.0f, true);  // 0.05 s segments, 0.125 s frames
    RunFrames(2);
    ASSERT_EQ(r.moves.size(), 2u);
    EXPECT_FLOAT_EQ(r.moves[0].nTime, 2.5f);
    EXPECT_EQ(r.moves[1].from, 1.0f);  // the next segment, in the following frame
    // The ending move passes 0.125 / 0.05 = 2.5 unclamped; Lerp does the clamping, so the target
    // lands on 1 and not 2.5.
    EXPECT_EQ(Tween::Lerp(0.0f, 1.0f, r.moves[0].nTime), 1.0f);
}

TEST_F(TweenerTest, ASingleKeyIsSetAndStays) {
    Recorder& r = NewRecorder();
    r.Run({Keyframe<float>(4.0f, 0.3f)}, 2.0f, 0.0f, false);
    RunFrames(4);
    EXPECT_EQ(r.sets, std::vector<float>{4.0f});
    // Does not require a lone key to make moves, only that each one made leads to the key's own
    // value.
    for (const Move& m : r.moves) EXPECT_EQ(Tween::Lerp(m.from, m.to, m.nTime), 4.0f);
}

TEST_F(TweenerTest, NoKeysMakesNoRoutine) {
    Tweener<float> none({}, 1.0f, 0.0f, false, engine.time());
    EXPECT_FALSE(none.Loop().has_value());
}

TEST_F(TweenerTest, AFailingOrRemovedHandlerIsDroppedAndTheRestRun) {
    Recorder& r = NewRecorder();
    r.Run(Keys({0, 1}), 1.0f, 0.0f, false);
    r.tweener->OnMoveValue.Add(r, &Recorder::Throw);
    r.tweener->OnMoveValue.Add(r, &Recorder::OnMove);  // the same handler twice
    RunFrames(2);
    // Two frames with two recording handlers. The thrower stands between them, so its exception
    // neither leaves RunFrames nor stops the handler behind it.
    EXPECT_EQ(r.moves.size(), 4u);
    r.tweener->OnMoveValue.Remove(r, &Recorder::OnMove);
    r.tweener->OnMoveValue.Remove(r, &Recorder::Throw);
    RunFrames(1);
    // Remove took one of the two equal handlers, so this frame adds a single move.
    EXPECT_EQ(r.moves.size(), 5u);
    r.tweener->OnMoveValue.Remove(r, &Recorder::OnMove);
    r.tweener->OnMoveValue.Remove(r, &Recorder::OnMove);  // nothing left to remove
    RunFrames(1);
    EXPECT_EQ(r.moves.size(), 5u);
}

TEST(TweenLerpTest, NormalisedTimeIsClampedAndNaNReadsAsTheEnd) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Pairs of input and expected result. A NaN that slipped through would fail as well, since it
    // equals nothing.
    const std::vector<std::pair<float, float>> cases{{nan, 1},       {inf, 1},  {-inf, 0}, {-0.5f, 0},
                                                     {0.25f, 0.25f}, {1.5f, 1}, {0, 0}};
    for (const auto& [n, expected] : cases) EXPECT_EQ(Tween::ClampNormalisedTime(n), expected) << n;
    EXPECT_EQ(Tween::Lerp(platform::Rgba(0, 0, 0, 0), platform::Rgba(1, 0.5f, 0.25f, 1), nan),
              platform::Rgba(1, 0.5f, 0.25f, 1));
    EXPECT_EQ(Tween::Lerp(platform::Vec3(0, 0, 0), platform::Vec3(2, 4, 8), 0.5f), platform::Vec3(1, 2, 4));
}

}  // namespace
