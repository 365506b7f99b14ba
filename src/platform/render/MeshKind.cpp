/*
 * Maps mesh names to the kinds the renderer draws, and tells which kinds get a contact shadow.
 */
#include "platform/render/MeshKind.h"

#include <array>
#include <utility>

namespace platform {

MeshKind MeshKindNamed(const std::string_view name) {
    // The size must match the rows: an extra row does not compile, and a missing one leaves an
    // empty name paired with Box.
    static constexpr std::array<std::pair<std::string_view, MeshKind>, 12> kNames{{
        {"block", MeshKind::Block},
        {"segment", MeshKind::Segment},
        {"sphere", MeshKind::Sphere},
        {"mover", MeshKind::RoundedBox},
        {"bullet", MeshKind::Bullet},
        {"circle", MeshKind::Disc},
        {"hull", MeshKind::Hull},
        {"sail", MeshKind::Sail},
        {"character", MeshKind::Character},
        {"face", MeshKind::Face},
        {"tile", MeshKind::TrailTile},
        {"water", MeshKind::Water},
    }};
    // The match is exact, including case: "Block" falls through to Box.
    for (const auto& [n, kind] : kNames)
        if (n == name) return kind;
    return MeshKind::Box;
}

bool CastsContactShadow(const MeshKind kind) {
    switch (kind) {
        case MeshKind::Sphere:
        case MeshKind::RoundedBox:
        case MeshKind::Bullet:
        case MeshKind::Hull:
        case MeshKind::Character: return true;
        // A newly added kind casts no shadow until it is listed above.
        default: return false;
    }
}

}  // namespace platform
