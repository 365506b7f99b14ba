#pragma once

#include <vector>

#include "platform/math/Mat4.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawList.h"

namespace platform {

class MeshRenderer;
class ParticleEffect;
class SceneObject;
class Transform;
class TrailRenderer;

// Turns the enabled mesh renderers, particle effects and trail ribbons into one frame's draw list: each
// mesh kind into its shapes (a block in its checker tone, a rim bar with round joints, a posed
// character, ...), a contact shadow under each loose thing, foam where the board stands in water, and
// the trails and particles as soft sprites. Pure CPU work over the scene; no GL.
class DrawListBuilder {
public:
    void Build(const std::vector<MeshRenderer*>& meshes, const std::vector<ParticleEffect*>& particles,
               const std::vector<TrailRenderer*>& trails, const CameraView& view, double now, DrawList& out);

    static constexpr float kCheckerLight = 1.04f;  // the two tones of a board, times its material's colour
    static constexpr float kCheckerDark = 0.9f;

private:
    struct BlockItem {
        const Transform* transform;
        Rgba colour;  // its material's
    };
    struct Posed {
        const SceneObject* character;
        Mat4 matrix;  // world matrix of the character with its pose
    };

    void AddMesh(const MeshRenderer& mesh, DrawList& out);
    void AddCharacter(const MeshRenderer& mesh, DrawList& out);
    void AddFace(const MeshRenderer& mesh, DrawList& out) const;
    static void AddSegment(const Transform& t, const Rgba& colour, DrawList& out);
    static void AddTrailTile(const Transform& t, const Rgba& colour, DrawList& out);
    static void AddShadow(const Transform& t, bool standing, DrawList& out);
    void AddBlocks(DrawList& out) const;
    static void AddFoam(const std::vector<BlockItem>& blocks, const DrawList::Water& water, DrawList& out);
    static void AddParticles(const ParticleEffect& effect, const CameraView& view, DrawList& out);
    static void AddRibbon(const TrailRenderer& trail, double now, DrawList& out);

    std::vector<Posed> posed_;
    std::vector<const MeshRenderer*> faces_;
    std::vector<BlockItem> blocks_;
};

}  // namespace platform
