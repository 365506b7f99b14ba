#pragma once

// tween/: keyframe tweens and looping transform animations. Includes platform/ only.

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/time/Time.h"
#include "tween/Keyframe.h"
#include "tween/TweenEvent.h"

namespace Tween {

template <class T>
using SetValueDelegate = TweenEvent<T>;  // (T _val)
template <class T>
using MoveValueDelegate = TweenEvent<T, T, float>;  // (T _curr, T _target, float _nTime)

// Runs a value through keyframes, over and over, for as long as its owner lets its routine run. It
// never applies the value itself: once, after the delay, it hands the first key to OnSetValue; from
// then on, every frame, a segment's two values and the unclamped normalised time to OnMoveValue.
//
// Segments: with wrap each starts at the previous one's end key (k0→k1, k1→k2, …, k(n-1)→k0); without
// wrap each starts at the key after the previous one's end key (k0→k1, k2→k3, … modulo n). The time
// left over when a segment ends is dropped, so every segment lasts up to one frame longer than its
// nominal |Δ nTime| × duration. A zero-length segment passes timer / 0: infinite, or NaN in a frame
// without game time; the handlers decide what that means (see TweenLerp.h).
//
// The routine captures `this`: a tweener stays where it was made (it is neither copied nor moved) and
// must outlive its routine.
template <class T>
class Tweener {
public:
    SetValueDelegate<T> OnSetValue;
    MoveValueDelegate<T> OnMoveValue;

    // Makes the routine (not started) when there is at least one key. `_clock` gives the frame's scaled
    // delta time; it is the engine's and outlives every routine.
    Tweener(std::vector<Keyframe<T>> _keys, float _duration, float _delay, bool _wrap,
            const platform::Time& _clock);
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    // The routine RunTween, empty for an empty key list. The owner moves it out to start it on its own
    // component, and stops it there by the handle it got.
    std::optional<platform::Routine>& Loop() { return m_Loop; }
    int Index() const { return m_Index; }  // the key handed out last; -1 before the first

private:
    const Keyframe<T>& GetNextKey();  // cycles through the keys in the order given
    void SetValue(const T& _val) const { OnSetValue.Raise(_val); }
    void MoveValue(const T& _current, const T& _target, const float _nTime) const {
        OnMoveValue.Raise(_current, _target, _nTime);
    }
    float SegmentLength(const Keyframe<T>& from, const Keyframe<T>& to) const {
        return std::fabs(to.nTime - from.nTime) * m_Duration;
    }
    platform::Routine RunTween();

    const std::vector<Keyframe<T>> m_Keys;
    const float m_Duration;
    const float m_Delay;
    const bool m_Wrap;
    const platform::Time& m_Clock;
    std::optional<platform::Routine> m_Loop;
    int m_Index = -1;
};

template <class T>
Tweener<T>::Tweener(std::vector<Keyframe<T>> _keys, const float _duration, const float _delay,
                    const bool _wrap, const platform::Time& _clock)
    : m_Keys(std::move(_keys)), m_Duration(_duration), m_Delay(_delay), m_Wrap(_wrap), m_Clock(_clock) {
    if (!m_Keys.empty()) m_Loop.emplace(RunTween());
}

template <class T>
const Keyframe<T>& Tweener<T>::GetNextKey() {
    ++m_Index;
    if (m_Index > static_cast<int>(m_Keys.size()) - 1) m_Index = 0;
    return m_Keys[static_cast<std::size_t>(m_Index)];
}

template <class T>
platform::Routine Tweener<T>::RunTween() {
    co_await platform::WaitSeconds{m_Delay};  // a real wait even for 0, and only once

    const Keyframe<T>* key = &GetNextKey();
    const Keyframe<T>* next = &GetNextKey();
    float timer = 0.0f;
    float segment = SegmentLength(*key, *next);
    SetValue(key->value);
    while (true) {
        timer += m_Clock.DeltaTime();
        MoveValue(key->value, next->value, timer / segment);
        if (timer > segment) {
            key = m_Wrap ? next : &GetNextKey();
            next = &GetNextKey();
            timer = 0.0f;
            segment = SegmentLength(*key, *next);
        }
        co_await platform::NextFrame{};
    }
}

}  // namespace Tween
