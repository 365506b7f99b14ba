#pragma once

#include <string_view>

namespace platform {

// What a mesh renderer's mesh name draws as. The renderer builds each kind from a few lit shapes and
// soft sprites; a name it does not know draws as a plain box, as every mesh once did.
enum class MeshKind {
    Box,        // "box", "" and unknown names: a lit box filling the object's scale
    Block,      // "block": a board block, in one of two checker tones of its material, seamless
    Segment,    // "segment": an edge rim bar with round joints at both ends
    Sphere,     // "sphere": a ball
    RoundedBox, // "mover": a cube with rounded edges
    Bullet,     // "bullet": a rounded shell standing on its long axis
    Disc,       // "circle": a flat round disc facing the object's +Z
    Hull,       // "hull": a boat's hull, bow towards +Z
    Sail,       // "sail": a triangular sail in the object's YZ plane
    Character,  // "character": a rounded body with a head, posed by the animator above it
    Face,       // "face": two eyes on the character that is the object's parent
    TrailTile,  // "tile": a laid trail part, drawn as a soft flat strip along +Z
    Water,      // "water": the top of the object's box as a water surface
};

MeshKind MeshKindNamed(std::string_view name);  // unknown names read as Box
bool CastsContactShadow(MeshKind kind);        // the loose things that stand on the board

}  // namespace platform
