#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/data/FieldCodec.h"
#include "platform/scene/Ref.h"

namespace platform {

class Component;

// A list of calls run in order by Invoke: a button's click, a toggle's change. Files bind entries as
//   [{"object": "Canvas/Menu", "component": "GameController", "method": "StartTheGame"},
//    {"object": "Audio", "component": "AudioController", "method": "SetVolume", "argument": 0.5}]
// Code adds plain calls with Add. A bound call whose component has been destroyed is skipped.
class Listeners {
public:
    using BoundCall = std::function<void(Component&)>;

    void Add(std::function<void()> call);                 // runs after the ones already there
    void AddBound(Ref<Component> target, BoundCall call); // skipped once the target is destroyed
    void Clear();                                         // removes every call, bound ones too
    void Invoke() const;                                  // the calls present when it started, in order
    std::size_t Count() const { return calls_.size(); }

private:
    struct Entry {
        Ref<Component> target;  // unset for plain calls
        BoundCall bound;
        std::function<void()> plain;
    };
    std::vector<Entry> calls_;
};

template <>
struct FieldCodec<Listeners> {
    static std::string Name() { return "listeners"; }
    static Decoder<Listeners> Decode(const DataNode& node, DecodeContext& context);
};

}  // namespace platform
