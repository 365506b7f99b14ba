#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"
#include "tween/EditableKeyframe.h"
#include "tween/Tweener.h"

namespace Tween {

// What the three tween bases (ColorTween, FloatTween, Vector3Tween) share: the scene's keyframes and
// timing, and the start and stop of a fresh Tweener on this component. Init always makes a new tweener,
// so every start begins again from the delay and the first key; a tweener replaced while its routine
// still runs keeps driving the property until this object is deactivated (Dispose stops only the newest).
template <class T>
class KeyframeTween : public platform::Component {
public:
    std::vector<EditableKeyframe<T>> keys;  // in the order played; not sorted by nTime
    float duration = 0.0f;                  // seconds of a whole normalised time line 0..1
    float delay = 0.0f;                     // seconds before the first key, once per start
    bool wrap = false;                      // each segment starts at the previous one's end key

    void OnDisable() override { Dispose(); }

protected:
    virtual void Init();     // a new tweener from `keys`, subscribed and started here
    virtual void Dispose();  // unsubscribes and stops the newest tweener; the value stays as it is
    virtual void OnSetValue(T _val) = 0;
    virtual void OnMoveValue(T _curr, T _target, float _nTime) = 0;

    std::vector<Keyframe<T>> GenericKeys(const std::vector<EditableKeyframe<T>>& _keys) const;  // copies

    std::unique_ptr<Tweener<T>> m_Tween;  // the newest tweener

private:
    void KeepEarlierTween();  // holds a replaced tweener for as long as its routine runs

    platform::RoutineHandle m_Loop;  // the newest tweener's routine
    std::vector<std::pair<std::unique_ptr<Tweener<T>>, platform::RoutineHandle>> m_Earlier;
};

template <class T>
void KeyframeTween<T>::Init() {
    KeepEarlierTween();
    m_Tween = std::make_unique<Tweener<T>>(GenericKeys(keys), duration, delay, wrap, time());
    m_Loop = {};
    if (!m_Tween->Loop()) return;
    m_Tween->OnSetValue.Add(*this, &KeyframeTween<T>::OnSetValue);
    m_Tween->OnMoveValue.Add(*this, &KeyframeTween<T>::OnMoveValue);
    platform::Routine loop = std::move(*m_Tween->Loop());
    m_Tween->Loop().reset();
    m_Loop = StartRoutine(std::move(loop));
}

template <class T>
void KeyframeTween<T>::Dispose() {
    if (!m_Tween || m_Loop.Done()) return;  // never started, no keys, or already stopped
    m_Tween->OnSetValue.Remove(*this, &KeyframeTween<T>::OnSetValue);
    m_Tween->OnMoveValue.Remove(*this, &KeyframeTween<T>::OnMoveValue);
    StopRoutine(m_Loop);
}

template <class T>
std::vector<Keyframe<T>> KeyframeTween<T>::GenericKeys(const std::vector<EditableKeyframe<T>>& _keys) const {
    std::vector<Keyframe<T>> out;
    out.reserve(_keys.size());
    for (const EditableKeyframe<T>& key : _keys) out.emplace_back(key.value, key.nTime);
    return out;
}

template <class T>
void KeyframeTween<T>::KeepEarlierTween() {
    std::erase_if(m_Earlier, [](const auto& earlier) { return earlier.second.Done(); });
    if (m_Tween && !m_Loop.Done()) m_Earlier.emplace_back(std::move(m_Tween), m_Loop);
}

}  // namespace Tween
