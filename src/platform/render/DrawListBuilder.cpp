#include "platform/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "platform/anim/Animator.h"
#include "platform/render/CharacterModel.h"
#include "platform/render/CharacterPose.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/SceneObject.h"

namespace platform {

namespace {

constexpr float kGroundY = 0.105f;      // just over the board's top and its rim, under what stands there
constexpr float kTrailY = 0.025f;       // trail strips over the shadows
constexpr float kRibbonLift = 0.045f;   // the ribbon's bright core over the strips
constexpr float kShadowAlpha = 0.34f;
constexpr float kShadowFadeHeight = 2.5f;  // a thing this high over the board casts no shadow any more

Mat4 WorldMatrix(const Transform& t) { return Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale()); }

void Push(DrawList& out, const Shape shape, const Mat4& model, const Rgba& colour) {
    out.shapes[static_cast<std::size_t>(shape)].push_back({model, colour});
}

Vec3 Flat(const Vec3& v) { return {v.x, 0.0f, v.z}; }

// The board's blocks sit on the integer grid: its cell, as one number.
std::int64_t CellKey(const Vec3& p) {
    return (static_cast<std::int64_t>(std::lround(p.x)) << 32) ^ (std::lround(p.z) & 0xffffffffL);
}

// Neighbours on the grid alternate.
bool LightCell(const Vec3& p) {
    const long cell = std::lround(p.x) + std::lround(p.z);
    return (cell & 1L) == 0;
}

}  // namespace

void DrawListBuilder::Build(const std::vector<MeshRenderer*>& meshes, const std::vector<ParticleEffect*>& particles,
                            const std::vector<TrailRenderer*>& trails, const CameraView& view, const double now,
                            DrawList& out) {
    out.Clear();
    posed_.clear();
    faces_.clear();
    blocks_.clear();
    for (const MeshRenderer* mesh : meshes)
        if (mesh->sharedMaterial) AddMesh(*mesh, out);
    for (const MeshRenderer* face : faces_) AddFace(*face, out);
    AddBlocks(out);
    if (out.water) AddFoam(blocks_, *out.water, out);
    for (const TrailRenderer* trail : trails) AddRibbon(*trail, now, out);
    for (const ParticleEffect* effect : particles) AddParticles(*effect, view, out);
}

void DrawListBuilder::AddMesh(const MeshRenderer& mesh, DrawList& out) {
    const Transform& t = mesh.transform();
    const Rgba& colour = mesh.sharedMaterial->color;
    const MeshKind kind = mesh.Kind();
    if (const MeshFilter* filter = mesh.Filter(); filter && filter->mesh) {
        out.meshes.push_back({filter->mesh, WorldMatrix(t), colour});  // a captured area: its own triangles
        return;
    }
    switch (kind) {
        case MeshKind::Box: Push(out, Shape::Cube, WorldMatrix(t), colour); break;
        case MeshKind::Block: blocks_.push_back({&t, colour}); break;  // drawn once all are known (AddBlocks)
        case MeshKind::Segment: AddSegment(t, colour, out); break;
        case MeshKind::Sphere:
        case MeshKind::Bullet: Push(out, Shape::Sphere, WorldMatrix(t), colour); break;
        case MeshKind::RoundedBox: Push(out, Shape::RoundedBox, WorldMatrix(t), colour); break;
        case MeshKind::Disc:
            Push(out, Shape::Cylinder, WorldMatrix(t) * Mat4::TRS({}, Quat::AngleAxis(90, Vec3::Right()), Vec3::One()),
                 colour);
            break;
        case MeshKind::Hull: Push(out, Shape::Hull, WorldMatrix(t), colour); break;
        case MeshKind::Sail: Push(out, Shape::Sail, WorldMatrix(t), colour); break;
        case MeshKind::Character: AddCharacter(mesh, out); break;
        case MeshKind::Face: faces_.push_back(&mesh); break;
        case MeshKind::TrailTile: AddTrailTile(t, colour, out); break;
        case MeshKind::Water: out.water = DrawList::Water{colour, t.Position().y + 0.5f * t.LossyScale().y}; break;
    }
    if (CastsContactShadow(kind)) AddShadow(t, kind == MeshKind::Character, out);
}

void DrawListBuilder::AddCharacter(const MeshRenderer& mesh, DrawList& out) {
    const Animator* animator = mesh.gameObject().GetComponentInParent<Animator>();
    const CharacterPose pose = animator ? CharacterPose::Of(animator->GetCurrentAnimatorStateInfo(0)) : CharacterPose{};
    const Mat4 posed = WorldMatrix(mesh.transform()) * pose.Matrix();
    posed_.push_back({&mesh.gameObject(), posed});
    CharacterModel::AddBody(posed, mesh.sharedMaterial->color, pose, out.shapes);
}

// The eyes ride on the posed character above them; a face on its own stays where its object is.
void DrawListBuilder::AddFace(const MeshRenderer& mesh, DrawList& out) const {
    const Transform& t = mesh.transform();
    Mat4 face = WorldMatrix(t);
    if (const Transform* parent = t.Parent()) {
        const auto it = std::find_if(posed_.begin(), posed_.end(),
                                     [&](const Posed& p) { return p.character == &parent->gameObject(); });
        if (it != posed_.end()) face = it->matrix * Mat4::TRS(t.LocalPosition(), t.LocalRotation(), t.LocalScale());
    }
    CharacterModel::AddEyes(face, mesh.sharedMaterial->color, out.shapes);
}

// A bar along the object's Z with a round post at each end, so that bars meeting at a corner join cleanly.
void DrawListBuilder::AddSegment(const Transform& t, const Rgba& colour, DrawList& out) {
    const Mat4 bar = WorldMatrix(t);
    Push(out, Shape::Cube, bar, colour);
    const Vec3 s = t.LossyScale();
    const Vec3 post{s.x, s.y, s.x};
    for (const float end : {-0.5f, 0.5f})
        Push(out, Shape::Cylinder, Mat4::TRS(bar.TransformPoint({0, 0, end}), t.Rotation(), post), colour);
}

// A laid trail part: a soft strip over its length with a round joint where it starts.
void DrawListBuilder::AddTrailTile(const Transform& t, const Rgba& colour, DrawList& out) {
    const Vec3 s = t.LossyScale();
    if (s.z < 0.01f) return;
    const Quat r = t.Rotation();
    const float half = 0.5f * s.x;
    const Rgba c{colour.r, colour.g, colour.b, 0.92f};
    Vec3 centre = t.Position();
    centre.y = kTrailY;
    out.trails.push_back(SoftSpriteBatch::Make(centre, Flat(r * Vec3::Right()).Normalized() * half,
                                               Flat(r * Vec3::Forward()).Normalized() * (0.5f * s.z), c, 0.55f,
                                               SoftSpriteBatch::Fade::Strip));
    if (const Transform* part = t.Parent()) {
        Vec3 start = part->Position();
        start.y = kTrailY;
        out.trails.push_back(SoftSpriteBatch::Make(start, {half, 0, 0}, {0, 0, half}, c, 0.55f, SoftSpriteBatch::Fade::Disc));
    }
}

// A character's object stands on its feet; other things are centred on their object.
void DrawListBuilder::AddShadow(const Transform& t, const bool standing, DrawList& out) {
    const Vec3 p = t.Position();
    const Vec3 s = t.LossyScale();
    const float bottom = standing ? p.y : p.y - 0.5f * s.y;
    if (bottom < -0.05f) return;  // in the water or fallen off: nothing under it to darken
    const float radius = standing ? 0.42f * s.x : 0.62f * std::max(s.x, s.z);
    const float alpha = kShadowAlpha * std::clamp(1.0f - bottom / kShadowFadeHeight, 0.0f, 1.0f);
    if (alpha <= 0.0f) return;
    out.ground.push_back(SoftSpriteBatch::Make({p.x, kGroundY, p.z}, {radius, 0, 0}, {0, 0, radius * 0.9f},
                                               {0.05f, 0.07f, 0.12f, alpha}, 0.15f, SoftSpriteBatch::Fade::Disc));
}

// Each block in its checker tone; one that has a neighbour of its height and size on all four sides
// shows only its top.
void DrawListBuilder::AddBlocks(DrawList& out) const {
    std::unordered_map<std::int64_t, const Transform*> byCell;
    for (const BlockItem& b : blocks_) byCell.emplace(CellKey(b.transform->Position()), b.transform);
    const auto covers = [&](const Transform& t, const float dx, const float dz) {
        const Vec3 p = t.Position();
        const auto it = byCell.find(CellKey({p.x + dx, p.y, p.z + dz}));
        if (it == byCell.end()) return false;
        const Vec3 q = it->second->Position(), s = it->second->LossyScale(), own = t.LossyScale();
        return std::fabs(q.y - p.y) < 1e-3f && std::fabs(s.y - own.y) < 1e-3f && s.x >= 0.999f && s.z >= 0.999f &&
               it->second->Rotation() == t.Rotation();
    };
    for (const BlockItem& b : blocks_) {
        const Transform& t = *b.transform;
        const bool inside = covers(t, -1, 0) && covers(t, 1, 0) && covers(t, 0, -1) && covers(t, 0, 1);
        Push(out, inside ? Shape::CubeTop : Shape::Cube, WorldMatrix(t),
             Shade(b.colour, LightCell(t.Position()) ? kCheckerLight : kCheckerDark));
    }
}

// White water round every block that stands in it at the board's edge; a block with neighbours standing
// on all four sides is under the board's top, and its foam would be drawn only to be hidden.
void DrawListBuilder::AddFoam(const std::vector<BlockItem>& blocks, const DrawList::Water& water, DrawList& out) {
    std::vector<Vec3> standing;
    std::unordered_set<std::int64_t> cells;
    for (const BlockItem& b : blocks) {
        const Vec3 p = b.transform->Position();
        if (std::fabs(p.y - 0.5f * b.transform->LossyScale().y - water.height) > 0.35f) continue;
        standing.push_back(p);
        cells.insert(CellKey(p));
    }
    for (const Vec3& p : standing) {
        const auto open = [&](const float dx, const float dz) { return !cells.contains(CellKey({p.x + dx, p.y, p.z + dz})); };
        if (!open(-1, 0) && !open(1, 0) && !open(0, -1) && !open(0, 1)) continue;
        out.ground.push_back(SoftSpriteBatch::Make({p.x, water.height + 0.01f, p.z}, {1.0f, 0, 0}, {0, 0, 1.0f},
                                                   {0.93f, 0.97f, 1.0f, 0.5f}, 0.25f, SoftSpriteBatch::Fade::Disc));
    }
}

void DrawListBuilder::AddParticles(const ParticleEffect& effect, const CameraView& view, DrawList& out) {
    const float lifetime = std::max(effect.lifetime, 1e-3f);
    for (const ParticleEffect::Particle& p : effect.Particles()) {
        const float left = std::clamp(1.0f - p.age / lifetime, 0.0f, 1.0f);
        const float size = effect.size * (0.55f + 0.45f * left);
        Rgba c = effect.color;
        c.a *= std::min(1.0f, left * 2.5f);
        out.sparks.push_back(
            SoftSpriteBatch::Make(p.position, view.right * size, view.up * size, c, 0.45f, SoftSpriteBatch::Fade::Disc));
    }
}

// The ribbon: a lighter core along the newest points, fading where its points are about to expire.
void DrawListBuilder::AddRibbon(const TrailRenderer& trail, const double now, DrawList& out) {
    const auto& points = trail.Points();
    const float half = 0.5f * trail.width;
    const Rgba core = Rgba::Lerp(trail.color, {1, 1, 1, trail.color.a}, 0.35f);
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec3 a = points[i - 1].position, b = points[i].position;
        const Vec3 along = Flat(b - a);
        const float length = along.Length();
        if (length < 1e-4f) continue;
        const float left = trail.lifetime - static_cast<float>(now - points[i - 1].bornAt);
        Rgba c = core;
        c.a *= std::clamp(left / 0.5f, 0.0f, 1.0f);
        if (c.a <= 0.0f) continue;
        const Vec3 dir = along / length;
        Vec3 centre = (a + b) * 0.5f;
        centre.y += kRibbonLift;
        const Vec3 side{dir.z * half, 0, -dir.x * half};
        out.trails.push_back(SoftSpriteBatch::Make(centre, side, dir * (0.5f * length), c, 0.4f,
                                                   SoftSpriteBatch::Fade::Strip));
    }
}

}  // namespace platform
