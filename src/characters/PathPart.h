#pragma once

#include "platform/scene/Ref.h"
#include "tiles/Tile.h"

class MovmenetPath;

// A stretched tile of a character's trail; pooled. A touch cancels its trail's excursion, except the
// owner passing through its three newest parts (it always touches those, being at their end) and
// objects with the owner's tag. A part no longer in the trail (shrinking away) ignores touches.
class PathPart : public Tile {
public:
    platform::Ref<MovmenetPath> path;  // the trail that laid it; set when laid

    void OnTriggerEnter(const platform::Contact& other) override;

    static constexpr int kOwnerGrace = 3;  // the owner may touch this many of its newest parts
};
