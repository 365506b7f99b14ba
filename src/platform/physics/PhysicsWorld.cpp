#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <queue>
#include <unordered_map>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/RestingSet.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/StageList.h"
#include "platform/physics/UnpairedMover.h"

namespace platform {

namespace {

// Collision groups of our own: Bullet's defaults never pair a static object with a kinematic one, and a
// catch-all filter pairs every block of a board with its neighbours.
constexpr int kStaticGroup = 1;       // colliders without a rigid body
constexpr int kMovingGroup = 2;       // kinematic and dynamic colliders
constexpr float kTouchSlop = 0.005f;  // contact points closer than this make a new pair touch
constexpr float kMinExtent = 1e-6f;   // keeps scaled shapes invertible
constexpr int kRebalanceInserts = 256;
constexpr std::size_t kNotPending = static_cast<std::size_t>(-1);
constexpr int kTopDownLeaves = 8;  // Bullet's default 128 runs a cubic bottom-up pass on every group
constexpr int kVelocityIterations2D = 8;
constexpr int kPositionIterations2D = 3;
// A ray whose mask selects at most this many colliders tests each of their boxes instead of walking the
// broadphase's trees, which hold every block of the board (the characters' rays look for a few edges).
constexpr std::size_t kRayScanLimit = 64;

btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
Vec3 Abs(const Vec3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
Vec3 AtLeast(const Vec3& v, const float m) {
    return {std::max(v.x, m), std::max(v.y, m), std::max(v.z, m)};
}

bool SameBits(const Quat& a, const Quat& b) {
    return std::memcmp(&a, &b, sizeof(Quat)) == 0;
}

std::uint32_t LayerBit(const int layer) {
    return layer >= 0 && layer < ProjectSettings::kLayerCount ? 1u << layer : 0u;
}

// A capsule along any axis whose radius and half segment are set directly.
class ResizableCapsule : public btCapsuleShape {
  public:
    explicit ResizableCapsule(const int axis) { m_upAxis = axis; }
    void Set(const float radius, const float halfSegment) {
        btVector3 dims(radius, radius, radius);
        dims[m_upAxis] = halfSegment;
        m_implicitShapeDimensions = dims;
        m_collisionMargin = radius;
    }
};

enum class BodyKind { Static, Kinematic, Dynamic };

}  // namespace

struct Collider::Body {
    Collider* collider = nullptr;
    std::uint32_t id = 0;  // never reused: pair keys of old bodies can not match new ones
    BodyKind kind = BodyKind::Static;
    Rigidbody* rigidbody = nullptr;  // the body it belongs to, if any
    bool primary = false;            // the rigid body's simulated collider
    bool enabled = false;
    std::uint32_t switchSlot = 0;  // in Impl::switches: 0 there switches it off as well
    std::size_t pairPending = kNotPending;    // in Impl::pendingPairs: enabled since the last sync
    std::size_t staticPending = kNotPending;  // in Impl::pendingStatics: built, its proxy not yet made
    int layer = 0;
    std::size_t layerIndex = kNotPending;  // in Impl::byLayer[layer]
    Vec3 scale{-1, -1, -1};  // the scale the shape was sized for
    Quat basisOf;            // the rotation its pose's basis was worked out from (not for dynamic ones)
    btVector3 extent;        // a static box's half size in the world, for its basis and size
    bool extentKnown = false;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> meshShape;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // a btRigidBody unless static
    std::size_t index = 0;                      // in Impl::bodies
    Body* nextOnObject = nullptr;               // the next of its object's bodies, in component order

    btRigidBody& rigid() const { return static_cast<btRigidBody&>(*object); }  // not for static ones
    btBroadphaseProxy* proxy() const { return object ? object->getBroadphaseHandle() : nullptr; }
};

struct Rigidbody2D::Body {
    Rigidbody2D* owner = nullptr;
    b2Body* body = nullptr;
    std::size_t index = 0;  // in Impl::bodies2d
};

namespace {

using Body = Collider::Body;

// One byte per live collider: a capture switches thousands of blocks off by writing here, without
// touching their components, records or broadphase proxies. A collider takes part only while its
// component is enabled and its switch is on.
using Switches = std::vector<std::uint8_t>;
// The slots of removed colliders, lowest first: a new collider takes the lowest, so the array stays as
// long as the most colliders alive at once, and a level's board, built after the last one's went,
// gets a run of consecutive slots again.
using FreeSwitches = std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, std::greater<>>;

bool Live(const Collider::Body& body, const Switches& switches) { return body.enabled && switches[body.switchSlot]; }

Body* BodyOf(const btCollisionObject* object) {
    return object ? static_cast<Body*>(object->getUserPointer()) : nullptr;
}
Body* BodyOf(const btBroadphaseProxy* proxy) {
    return BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

std::uint64_t PairKey(const Body& a, const Body& b) {
    const std::uint64_t lo = std::min(a.id, b.id), hi = std::max(a.id, b.id);
    return (hi << 32) | lo;
}

// Whether some component on self's object that listens for this kind of contact acts on the other's tag
// (disabled ones count: they may be enabled while the two touch).
bool Hears(const Body& self, const Body& other) {
    const bool trigger = self.collider->isTrigger || other.collider->isTrigger;
    const std::uint32_t hook = trigger ? Component::kOnTriggerEnter : Component::kOnCollisionEnter;
    const std::string& tag = other.collider->gameObject().Tag();
    for (const auto& c : self.collider->gameObject().Components())
        if ((c->Hooks() & hook) && c->HearsContactWith(tag)) return true;
    return false;
}

// A pair whose contacts change nothing: no side is simulated (a contact moves no body) and no listener on
// either side acts on the other.
bool Quiet(const Body& a, const Body& b) {
    return a.kind != BodyKind::Dynamic && b.kind != BodyKind::Dynamic && !Hears(a, b) && !Hears(b, a);
}

// The narrowphase of one pair. A quiet pair's contacts are worked out once, when Bullet makes its
// algorithm and contact manifold, and then left alone: the manifold stays, so the order of every other
// pair's manifold (which the solver's results depend on) is the same as if all were worked out.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (pair.m_algorithm) {
        const Body* a = BodyOf(pair.m_pProxy0);
        const Body* b = BodyOf(pair.m_pProxy1);
        if (a && b && Quiet(*a, *b)) return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The broadphase's pair test: our groups, the colliders of one rigid body apart, the layer matrix.
class PairFilter : public btOverlapFilterCallback {
  public:
    PairFilter(const ProjectSettings& settings, const Switches& switches) : settings_(settings), switches_(switches) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        const Body* a = BodyOf(p0);
        const Body* b = BodyOf(p1);
        if (!a || !b || !switches_[a->switchSlot] || !switches_[b->switchSlot]) return false;
        if (a->rigidbody && a->rigidbody == b->rigidbody) return false;
        if (&a->collider->gameObject() == &b->collider->gameObject()) return false;
        return settings_.LayersCollide(a->layer, b->layer);
    }

  private:
    const ProjectSettings& settings_;
    const Switches& switches_;
};

// Removes every pair with a side switched off.
class SwitchedOffPairRemover : public btOverlapCallback {
  public:
    explicit SwitchedOffPairRemover(const Switches& switches) : switches_(switches) {}
    bool processOverlap(btBroadphasePair& pair) override {
        const Body* a = BodyOf(pair.m_pProxy0);
        const Body* b = BodyOf(pair.m_pProxy1);
        if (a && b && switches_[a->switchSlot] && switches_[b->switchSlot]) return false;
        for (btBroadphaseProxy* side : {pair.m_pProxy0, pair.m_pProxy1})
            static_cast<btCollisionObject*>(side->m_clientObject)->activate();
        return true;
    }

  private:
    const Switches& switches_;
};

// Removes every pair of one proxy and wakes what it touched (a body resting on a block that goes away).
class PairRemover : public btOverlapCallback {
  public:
    explicit PairRemover(const btBroadphaseProxy* proxy) : proxy_(proxy) {}
    bool processOverlap(btBroadphasePair& pair) override {
        if (pair.m_pProxy0 != proxy_ && pair.m_pProxy1 != proxy_) return false;
        const btBroadphaseProxy* other = pair.m_pProxy0 == proxy_ ? pair.m_pProxy1 : pair.m_pProxy0;
        static_cast<btCollisionObject*>(other->m_clientObject)->activate();
        return true;
    }

  private:
    const btBroadphaseProxy* proxy_;
};

// Adds the pairs of one proxy with every proxy its box overlaps (the filter decides).
class PairFinder : public btBroadphaseAabbCallback {
  public:
    PairFinder(btBroadphaseProxy* proxy, btOverlappingPairCache& cache) : proxy_(proxy), cache_(cache) {}
    bool process(const btBroadphaseProxy* other) override {
        if (other != proxy_) cache_.addOverlappingPair(proxy_, const_cast<btBroadphaseProxy*>(other));
        return true;
    }

  private:
    btBroadphaseProxy* proxy_;
    btOverlappingPairCache& cache_;
};

// A collider in its layer's list, with its proxy (null until the proxy is made) for the rays' scan.
struct LayerEntry {
    const btBroadphaseProxy* proxy = nullptr;
    Body* body = nullptr;
};

// Nearest hit among the broadphase's candidates along the ray, each tested exactly. Hits at the same
// distance go to the collider created first, so the answer does not depend on the order the candidates
// come in (the trees' shape).
class NearestRay : public btBroadphaseRayCallback {
  public:
    NearestRay(const Vec3& origin, const Vec3& unit, const float reach, const std::uint32_t mask,
               const Switches& switches)
        : origin_(origin), unit_(unit), from_(ToBt(origin)), reach_(reach), mask_(mask), switches_(switches) {
        const btVector3 d = ToBt(unit);
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = reach;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const Body* body = BodyOf(proxy);
        if (body && (LayerBit(body->layer) & mask_)) Test(*body);
        return true;
    }
    // Candidates found without the trees (a few colliders of the mask's layers), each box tested as the
    // trees test theirs: a leaf's box is the same or wider, and either holds the shape with a margin to
    // spare, so no hit is lost to rounding. The ray's constants are copied out, so the loop keeps them
    // in registers.
    void Scan(std::span<const LayerEntry> entries) {
        const btVector3 from = from_;
        const btVector3 inverse = m_rayDirectionInverse;
        const unsigned int signs[3] = {m_signs[0], m_signs[1], m_signs[2]};
        const btScalar reach = m_lambda_max;
        for (const LayerEntry& entry : entries) {
            if (!entry.proxy) continue;  // built this frame: its box comes with the next sync
            const btVector3 bounds[2] = {entry.proxy->m_aabbMin, entry.proxy->m_aabbMax};
            btScalar enter = 1;
            if (btRayAabb2(from, inverse, signs, bounds, enter, 0, reach)) Test(*entry.body);
        }
    }
    RaycastHit hit;
    bool found = false;

  private:
    void Test(const Body& body) {
        if (!Live(body, switches_)) return;
        RaycastHit candidate;
        if (body.collider->Raycast(origin_, unit_, found ? hit.distance : reach_, &candidate) &&
            (!found || Nearer(candidate, hit))) {
            hit = candidate;
            found = true;
        }
    }
    static bool Nearer(const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->CreationIndex() < b.collider->CreationIndex();
    }

    Vec3 origin_, unit_;
    btVector3 from_;
    float reach_;
    std::uint32_t mask_;
    const Switches& switches_;
};

// Exact sphere overlap on the broadphase's candidates.
class SphereQuery : public btBroadphaseAabbCallback {
  public:
    SphereQuery(const Vec3& center, const float radius, const std::uint32_t mask, const bool firstOnly,
                const Switches& switches)
        : center_(center), radiusSq_(radius * radius), mask_(mask), firstOnly_(firstOnly), switches_(switches) {}
    bool process(const btBroadphaseProxy* proxy) override {
        if (firstOnly_ && !found.empty()) return false;
        const Body* body = BodyOf(proxy);
        if (!body || !Live(*body, switches_) || !(LayerBit(body->layer) & mask_)) return true;
        if ((body->collider->ClosestPoint(center_) - center_).SqrLength() <= radiusSq_)
            found.push_back(body->collider);
        return true;
    }
    std::vector<Collider*> found;

  private:
    Vec3 center_;
    float radiusSq_;
    std::uint32_t mask_;
    bool firstOnly_;
    const Switches& switches_;
};

struct Entry {
    Ref<Collider> a, b;  // a was created first
    bool trigger = false;
    Vec3 point;
};

}  // namespace

struct PhysicsWorld::Impl {
    explicit Impl(Engine& e);
    ~Impl();

    // Bodies.
    void Add(Collider& collider);
    void Remove(Body& body);
    void Classify(Body& body, const Rigidbody* leaving) const;
    void Build(Body& body);
    void Unbuild(Body& body);
    void Rebuild(Body& body, const Rigidbody* leaving = nullptr);
    void MakeShape(Body& body);
    void ApplyScale(Body& body, const Vec3& scale);
    void SetEnabled(Body& body, bool enabled);
    void ApplyFilter(Body& body);
    void RemovePairs(Body& body);
    void FindPairs(Body& body);
    void UpdateAabb(Body& body);
    void StaticBounds(Body& body, btVector3& lo, btVector3& hi);  // as its shape's getAabb
    void JoinObject(Body& body);
    void LeaveObject(Body& body);
    void JoinLayer(Body& body);
    void LeaveLayer(Body& body);
    void NoteProxy(const Body& body);  // its proxy was made or destroyed
    bool ScanRay(NearestRay& ray, std::uint32_t mask) const;
    void ApplyDynamics(Body& body);
    Body* PrimaryOf(const Rigidbody& rb) const;

    // Sync and step.
    void Sync(bool afterStep);
    void SyncObject(SceneObject& object, bool afterStep);
    void SyncBody(Body& body);
    void FlushPendingPairs();
    void QueuePairs(Body& body);  // look for its pairs at the next sync
    void Optimize();
    void FlushPendingStatics();
    void WriteBack();
    void CollectEntries(std::vector<Entry>& out);
    void Dispatch(const std::vector<Entry>& entries);
    static void Notify(Collider& self, Collider& other, const Entry& entry);

    Engine& engine;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    UnpairedMover unpaired{broadphase, UnpairedMover::Counts::AtStep};
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    Switches switches;
    FreeSwitches freeSwitches;
    PairFilter filter;
    b2World world2d{b2Vec2(0.0f, -9.81f)};
    float emptyStep2d = NAN;  // the step length an empty world2d last stepped by, while it stays empty
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<std::unique_ptr<Rigidbody2D::Body>> bodies2d;
    std::unordered_map<const Rigidbody*, Body*> primaries;
    std::unordered_map<const SceneObject*, Body*> onObject;  // each object's first body: a sync's look-up
    std::array<std::vector<LayerEntry>, ProjectSettings::kLayerCount> byLayer;  // any order
    std::vector<Body*> pendingPairs;    // null where one left before its search
    std::vector<Body*> pendingStatics;  // null where one left before its proxy was made
    std::vector<Ref<SceneObject>> moved;  // the engine's last drain, kept for its storage
    std::vector<std::uint64_t> touching, touchingNext;  // pair keys; touching sorted (a step's few pairs)
    std::vector<Entry> entries;
    std::uint32_t nextId = 1;
    int staticCount = 0;
    int restingBalancedLeaves = -1;  // the resting tree's size when last balanced, if untouched since
};

PhysicsWorld::Impl::Impl(Engine& e) : engine(e), filter(e.settings(), switches) {
    world.setForceUpdateAllAabbs(false);  // resting bodies keep their boxes
    dispatcher.setNearCallback(&NearCallback);
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& body : bodies) Unbuild(*body);  // before the world: it frees what it still holds
}

// ---- bodies ----

void PhysicsWorld::Impl::Add(Collider& collider) {
    auto owned = std::make_unique<Body>();
    Body& body = *owned;
    body.collider = &collider;
    body.id = nextId++;
    body.layer = collider.gameObject().Layer();
    JoinLayer(body);
    JoinObject(body);
    body.index = bodies.size();
    if (freeSwitches.empty()) {
        body.switchSlot = static_cast<std::uint32_t>(switches.size());
        switches.push_back(1);
    } else {
        body.switchSlot = freeSwitches.top();
        freeSwitches.pop();
        switches[body.switchSlot] = 1;
    }
    bodies.push_back(std::move(owned));
    collider.body = &body;
    Classify(body, nullptr);
    Build(body);
    if (body.rigidbody) {  // a new collider may change which one the rigid body simulates
        Rigidbody& rb = *body.rigidbody;
        for (Collider* other : rb.gameObject().GetComponentsInChildren<Collider>(true))
            if (other != &collider && other->body && other->body->rigidbody == &rb) Rebuild(*other->body);
    }
}

void PhysicsWorld::Impl::Remove(Body& body) {
    Unbuild(body);
    LeaveLayer(body);
    LeaveObject(body);
    if (body.pairPending != kNotPending) pendingPairs[body.pairPending] = nullptr;
    if (body.collider) body.collider->body = nullptr;
    freeSwitches.push(body.switchSlot);
    const std::size_t index = body.index;
    bodies.back()->index = index;
    std::swap(bodies[index], bodies.back());
    bodies.pop_back();
}

Body* PhysicsWorld::Impl::PrimaryOf(const Rigidbody& rb) const {
    const auto it = primaries.find(&rb);
    return it == primaries.end() ? nullptr : it->second;
}

void PhysicsWorld::Impl::Classify(Body& body, const Rigidbody* leaving) const {
    Collider& collider = *body.collider;
    Rigidbody* rb = collider.GetComponentInParent<Rigidbody>();
    if (rb == leaving) rb = nullptr;
    body.rigidbody = rb;
    body.primary = false;
    body.kind = BodyKind::Static;
    if (!rb) return;
    Collider* primary = nullptr;
    for (Collider* c : rb->gameObject().GetComponents<Collider>()) {
        if (!primary) primary = c;
        if (!c->isTrigger) {
            primary = c;
            break;
        }
    }
    body.primary = primary == &collider;
    const bool simulated = body.primary && !rb->isKinematic && collider.ShapeType() != Collider::Shape::Mesh;
    body.kind = simulated ? BodyKind::Dynamic : BodyKind::Kinematic;
}

void PhysicsWorld::Impl::MakeShape(Body& body) {
    const Collider& collider = *body.collider;
    switch (collider.ShapeType()) {
        case Collider::Shape::Box: {
            // Half extents set directly, margin 0 (exact): Bullet's own scaling divides by the previous
            // scale, which a part stretched from zero length would turn into NaN.
            auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
            box->setMargin(0.0f);
            body.shape = std::move(box);
            break;
        }
        case Collider::Shape::Sphere:
            body.shape = std::make_unique<btSphereShape>(0.5f);
            break;
        case Collider::Shape::Capsule:
            body.shape =
                std::make_unique<ResizableCapsule>(static_cast<const CapsuleCollider&>(collider).Axis());
            break;
        case Collider::Shape::Mesh: {
            const auto& mesh = static_cast<const MeshCollider&>(collider).sharedMesh;
            body.triangles = std::make_unique<btTriangleMesh>();
            if (mesh) {
                const auto& v = mesh->vertices;
                const auto& t = mesh->triangles;
                const auto vertex = [&](const int i) {
                    return ToBt(v[static_cast<std::size_t>(i)] - collider.center);
                };
                const auto valid = [&](const int i) {
                    return i >= 0 && static_cast<std::size_t>(i) < v.size();
                };
                for (std::size_t i = 0; i + 2 < t.size(); i += 3)
                    if (valid(t[i]) && valid(t[i + 1]) && valid(t[i + 2]))
                        body.triangles->addTriangle(vertex(t[i]), vertex(t[i + 1]), vertex(t[i + 2]));
            }
            if (body.triangles->getNumTriangles() == 0) {
                body.shape = std::make_unique<btEmptyShape>();
            } else {
                body.meshShape = std::make_unique<btBvhTriangleMeshShape>(body.triangles.get(), true);
                body.shape =
                    std::make_unique<btScaledBvhTriangleMeshShape>(body.meshShape.get(), btVector3(1, 1, 1));
            }
            break;
        }
    }
    body.scale = {-1, -1, -1};
    ApplyScale(body, Abs(collider.WorldFrame().scale));
}

void PhysicsWorld::Impl::ApplyScale(Body& body, const Vec3& scale) {
    body.scale = scale;
    body.extentKnown = false;
    const Collider& collider = *body.collider;
    switch (collider.ShapeType()) {
        case Collider::Shape::Box: {
            const Vec3 half = static_cast<const BoxCollider&>(collider).size.Scaled(scale) * 0.5f;
            static_cast<btBoxShape&>(*body.shape).setImplicitShapeDimensions(ToBt(Abs(half)));
            break;
        }
        case Collider::Shape::Sphere: {
            const float r = static_cast<const SphereCollider&>(collider).ScaledRadius(scale);
            static_cast<btSphereShape&>(*body.shape).setUnscaledRadius(std::max(std::fabs(r), kMinExtent));
            break;
        }
        case Collider::Shape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(collider);
            static_cast<ResizableCapsule&>(*body.shape)
                .Set(std::max(std::fabs(capsule.ScaledRadius(scale)), kMinExtent),
                     capsule.ScaledHalfSegment(scale));
            break;
        }
        case Collider::Shape::Mesh:
            if (body.meshShape) body.shape->setLocalScaling(ToBt(AtLeast(scale, kMinExtent)));
            break;
    }
    if (body.kind == BodyKind::Dynamic && body.object) ApplyDynamics(body);
}

void PhysicsWorld::Impl::Build(Body& body) {
    MakeShape(body);
    const Collider::Frame frame = body.collider->WorldFrame();
    const btTransform pose(ToBt(frame.rotation), ToBt(frame.origin));
    body.basisOf = frame.rotation;
    const int response = body.collider->isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (body.kind == BodyKind::Static) {
        // Static colliders live in the broadphase only: the world's per-step loops never see them.
        body.object = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *body.object;
        object.setCollisionShape(body.shape.get());
        object.setWorldTransform(pose);
        object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | response);
        object.setActivationState(ISLAND_SLEEPING);
        object.setUserPointer(&body);
        // Its proxy is made at the next sync, with the others built since, in one balanced batch.
        body.staticPending = pendingStatics.size();
        pendingStatics.push_back(&body);
        ++staticCount;
    } else {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, body.shape.get());
        info.m_startWorldTransform = pose;
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setUserPointer(&body);
        if (body.kind == BodyKind::Kinematic) {
            const int flags = rigid->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
            rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT | response);
            rigid->setActivationState(DISABLE_DEACTIVATION);
        } else {
            rigid->setCollisionFlags(rigid->getCollisionFlags() | response);
        }
        body.object = std::move(rigid);
        if (body.kind == BodyKind::Dynamic) ApplyDynamics(body);
        world.addRigidBody(&body.rigid(), 0, 0);
        NoteProxy(body);
        unpaired.NoteNew(*static_cast<const btDbvtProxy*>(body.proxy()));
        if (body.kind == BodyKind::Dynamic) ApplyDynamics(body);  // adding resets the gravity
        if (body.primary) primaries[body.rigidbody] = &body;
    }
    ApplyFilter(body);
    if (body.enabled) QueuePairs(body);
}

void PhysicsWorld::Impl::Unbuild(Body& body) {
    if (!body.object) return;
    if (body.primary && body.rigidbody && PrimaryOf(*body.rigidbody) == &body)
        primaries.erase(body.rigidbody);
    RemovePairs(body);
    if (body.kind == BodyKind::Static) {
        if (body.staticPending != kNotPending) {
            pendingStatics[body.staticPending] = nullptr;
            body.staticPending = kNotPending;
        } else {
            unpaired.NoteGone(*static_cast<const btDbvtProxy*>(body.proxy()));
            broadphase.destroyProxy(body.object->getBroadphaseHandle(), &dispatcher);
            body.object->setBroadphaseHandle(nullptr);
        }
        --staticCount;
    } else {
        unpaired.NoteGone(*static_cast<const btDbvtProxy*>(body.proxy()));
        world.removeRigidBody(&body.rigid());
    }
    body.object.reset();
    NoteProxy(body);
    body.shape.reset();
    body.meshShape.reset();
    body.triangles.reset();
}

void PhysicsWorld::Impl::Rebuild(Body& body, const Rigidbody* leaving) {
    Unbuild(body);
    Classify(body, leaving);
    Build(body);
}

// Mass, inertia, gravity and frozen axes of a simulated body.
void PhysicsWorld::Impl::ApplyDynamics(Body& body) {
    btRigidBody& rigid = body.rigid();
    const Rigidbody& rb = *body.rigidbody;
    const float mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    body.shape->calculateLocalInertia(mass, inertia);
    rigid.setMassProps(mass, inertia);
    rigid.updateInertiaTensor();
    const int gravityFlags = rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    rigid.setFlags(rb.useGravity ? gravityFlags : gravityFlags | BT_DISABLE_WORLD_GRAVITY);
    rigid.setGravity(rb.useGravity ? world.getGravity() : btVector3(0, 0, 0));
    const std::uint32_t c = rb.GetConstraints();
    const auto free = [c](const std::uint32_t bit) { return (c & bit) ? 0.0f : 1.0f; };
    const btVector3 linear(free(Rigidbody::FreezePositionX), free(Rigidbody::FreezePositionY),
                           free(Rigidbody::FreezePositionZ));
    rigid.setLinearFactor(linear);
    rigid.setAngularFactor(btVector3(free(Rigidbody::FreezeRotationX), free(Rigidbody::FreezeRotationY),
                                     free(Rigidbody::FreezeRotationZ)));
    rigid.setLinearVelocity(rigid.getLinearVelocity() * linear);
    rigid.setAngularVelocity(rigid.getAngularVelocity() * rigid.getAngularFactor());
    rigid.activate(true);
}

void PhysicsWorld::Impl::ApplyFilter(Body& body) {
    btBroadphaseProxy* proxy = body.proxy();
    if (!proxy) return;
    const bool isStatic = body.kind == BodyKind::Static;
    proxy->m_collisionFilterGroup = body.enabled ? (isStatic ? kStaticGroup : kMovingGroup) : 0;
    proxy->m_collisionFilterMask = body.enabled ? (isStatic ? kMovingGroup : kStaticGroup | kMovingGroup) : 0;
    if (body.kind == BodyKind::Dynamic) {
        // An inactive object's body stands still; a disabled collider alone lets it fall through.
        const bool simulate = body.collider->gameObject().ActiveInHierarchy();
        body.object->forceActivationState(simulate ? ACTIVE_TAG : DISABLE_SIMULATION);
        if (simulate) body.object->activate(true);
    }
}

void PhysicsWorld::Impl::SetEnabled(Body& body, const bool enabled) {
    if (body.enabled == enabled) return;
    body.enabled = enabled;
    ApplyFilter(body);
    if (!enabled) {
        RemovePairs(body);
    } else {
        QueuePairs(body);
    }
}

void PhysicsWorld::Impl::RemovePairs(Body& body) {
    btBroadphaseProxy* proxy = body.proxy();
    btOverlappingPairCache& cache = *broadphase.getOverlappingPairCache();
    if (!proxy || cache.getNumOverlappingPairs() == 0) return;
    PairRemover remover(proxy);
    cache.processAllOverlappingPairs(&remover, &dispatcher);
}

// The broadphase pairs boxes as they move; a collider enabled in place needs its pairs found by hand.
void PhysicsWorld::Impl::FindPairs(Body& body) {
    btBroadphaseProxy* proxy = body.proxy();
    if (!proxy || !body.enabled) return;
    btOverlappingPairCache& cache = *broadphase.getOverlappingPairCache();
    if (body.kind != BodyKind::Static) {
        PairFinder finder(proxy, cache);
        broadphase.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, finder);
        return;
    }
    // A static collider pairs with moving ones only, and those are few: test them directly.
    const btCollisionObjectArray& moving = world.getCollisionObjectArray();
    for (int i = 0; i < moving.size(); ++i) {
        btBroadphaseProxy* other = moving[i]->getBroadphaseHandle();
        if (other &&
            TestAabbAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, other->m_aabbMin, other->m_aabbMax))
            cache.addOverlappingPair(proxy, other);
    }
}

void PhysicsWorld::Impl::UpdateAabb(Body& body) {
    auto* proxy = static_cast<btDbvtProxy*>(body.proxy());
    if (body.kind != BodyKind::Static) {
        if (proxy) unpaired.NoteChange(*proxy);
        world.updateSingleAabb(body.object.get());
        return;
    }
    if (!proxy) return;  // pending: its box is taken when its proxy is made
    btVector3 lo, hi;
    StaticBounds(body, lo, hi);
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    // It pairs with the moving bodies only (a trail part as it stretches), or, switched off or disabled,
    // with nothing (a captured block on its way up and down).
    unpaired.Move(*proxy, lo - margin, hi + margin,
                  Live(body, switches) ? &world.getCollisionObjectArray() : nullptr);
}

// A box's bounds are its origin less and plus an extent that depends on its basis and size alone, so
// the extent is found once (as the box's bounds about the origin: 0 + extent is the extent itself, which
// is never -0) and added to each new origin as the shape's own bounds would add it.
void PhysicsWorld::Impl::StaticBounds(Body& body, btVector3& lo, btVector3& hi) {
    const btTransform& pose = body.object->getWorldTransform();
    if (body.shape->getShapeType() != BOX_SHAPE_PROXYTYPE) {
        body.shape->getAabb(pose, lo, hi);
        return;
    }
    if (!body.extentKnown) {
        btVector3 unused;
        body.shape->getAabb(btTransform(pose.getBasis()), unused, body.extent);
        body.extentKnown = true;
    }
    lo = pose.getOrigin() - body.extent;
    hi = pose.getOrigin() + body.extent;
}

// Among its object's bodies in the order of their components, as a sync meets them.
void PhysicsWorld::Impl::JoinObject(Body& body) {
    const auto& components = body.collider->gameObject().Components();
    const auto rank = [&](const Body& b) {
        return std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == b.collider; });
    };
    const auto mine = rank(body);
    Body** at = &onObject[&body.collider->gameObject()];
    while (*at && rank(**at) < mine) at = &(*at)->nextOnObject;
    body.nextOnObject = *at;
    *at = &body;
}

void PhysicsWorld::Impl::LeaveObject(Body& body) {
    const auto it = onObject.find(&body.collider->gameObject());
    if (it == onObject.end()) return;
    for (Body** at = &it->second; *at; at = &(*at)->nextOnObject)
        if (*at == &body) {
            *at = body.nextOnObject;
            break;
        }
    body.nextOnObject = nullptr;
    if (!it->second) onObject.erase(it);
}

void PhysicsWorld::Impl::JoinLayer(Body& body) {
    if (!LayerBit(body.layer)) return;  // no query sees it
    std::vector<LayerEntry>& list = byLayer[static_cast<std::size_t>(body.layer)];
    body.layerIndex = list.size();
    list.push_back({body.proxy(), &body});
}

void PhysicsWorld::Impl::LeaveLayer(Body& body) {
    if (body.layerIndex == kNotPending) return;
    std::vector<LayerEntry>& list = byLayer[static_cast<std::size_t>(body.layer)];
    list.back().body->layerIndex = body.layerIndex;
    list[body.layerIndex] = list.back();
    list.pop_back();
    body.layerIndex = kNotPending;
}

void PhysicsWorld::Impl::NoteProxy(const Body& body) {
    if (body.layerIndex != kNotPending)
        byLayer[static_cast<std::size_t>(body.layer)][body.layerIndex].proxy = body.proxy();
}

// Whether the mask's colliders are few enough to test one by one; if so, they have been.
bool PhysicsWorld::Impl::ScanRay(NearestRay& ray, const std::uint32_t mask) const {
    std::size_t count = 0;
    for (std::uint32_t m = mask; m != 0 && count <= kRayScanLimit; m &= m - 1)
        count += byLayer[static_cast<std::size_t>(std::countr_zero(m))].size();
    if (count > kRayScanLimit) return false;
    for (std::uint32_t m = mask; m != 0; m &= m - 1) ray.Scan(byLayer[static_cast<std::size_t>(std::countr_zero(m))]);
    return true;
}

// ---- sync ----

void PhysicsWorld::Impl::Sync(const bool afterStep) {
    engine.DrainMovedObjects(moved);
    for (const auto& ref : moved)
        if (SceneObject* object = ref.Get()) SyncObject(*object, afterStep);
    FlushPendingStatics();
    FlushPendingPairs();
}

void PhysicsWorld::Impl::SyncObject(SceneObject& object, const bool afterStep) {
    if (const auto it = onObject.find(&object); it != onObject.end())
        for (Body* body = it->second; body; body = body->nextOnObject)
            if (!afterStep || body->kind != BodyKind::Dynamic) SyncBody(*body);  // else its pose came from the world
    // Worlds without 2D bodies (most) skip the look; the 2D world is apart, so its order does not matter.
    if (afterStep || world2d.GetBodyCount() == 0) return;
    for (const auto& component : object.Components())
        if (auto* rb2 = ComponentCast<Rigidbody2D>(component.get()); rb2 && rb2->body) {
            const Vec3 p = object.transform().Position();
            rb2->body->body->SetTransform(b2Vec2(p.x, p.y), 0.0f);
        }
}

void PhysicsWorld::Impl::SyncBody(Body& body) {
    Collider& collider = *body.collider;
    const int layer = collider.gameObject().Layer();
    if (layer != body.layer) {  // the layer matrix may now forbid its pairs, or allow new ones
        LeaveLayer(body);
        body.layer = layer;
        JoinLayer(body);
        RemovePairs(body);
        if (body.enabled) QueuePairs(body);
    }
    const Collider::Frame frame = collider.WorldFrame();
    if (const Vec3 scale = Abs(frame.scale); !(scale == body.scale)) ApplyScale(body, scale);
    // Only the world moves a simulated body's pose; anyone else's basis is the one worked out from the
    // same rotation last time, if its bits are the same (most objects move without turning).
    const bool turned = body.kind == BodyKind::Dynamic || !SameBits(frame.rotation, body.basisOf);
    const btTransform pose = turned ? btTransform(ToBt(frame.rotation), ToBt(frame.origin))
                                    : btTransform(body.object->getWorldTransform().getBasis(), ToBt(frame.origin));
    body.basisOf = frame.rotation;
    if (turned) body.extentKnown = false;
    body.object->setWorldTransform(pose);
    if (body.kind == BodyKind::Dynamic) {
        body.object->setInterpolationWorldTransform(pose);
        if (collider.gameObject().ActiveInHierarchy()) body.object->activate(true);
    }
    UpdateAabb(body);
}

// Static colliders built since the last sync enter the resting tree together, balanced, at their
// current poses (moves since they were built are synced already).
void PhysicsWorld::Impl::FlushPendingStatics() {
    if (pendingStatics.empty()) return;
    std::vector<Body*> batch;
    batch.swap(pendingStatics);
    std::vector<btDbvtProxy*> proxies;
    proxies.reserve(batch.size());
    const RestingSet resting(broadphase);
    const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
    for (Body* body : batch) {
        if (!body) continue;
        body->staticPending = kNotPending;
        btCollisionObject& object = *body->object;
        btVector3 lo, hi;
        body->shape->getAabb(object.getWorldTransform(), lo, hi);
        btDbvtProxy* proxy = resting.CreateProxy(lo - margin, hi + margin, &object);
        object.setBroadphaseHandle(proxy);
        NoteProxy(*body);
        ApplyFilter(*body);
        proxies.push_back(proxy);
    }
    const bool wasBalanced = restingBalancedLeaves == broadphase.m_sets[1].m_leaves;
    const bool rebuilt = resting.Add(proxies);
    for (const btDbvtProxy* proxy : proxies) unpaired.NoteNew(*proxy);
    restingBalancedLeaves = rebuilt || wasBalanced ? broadphase.m_sets[1].m_leaves : -1;
}

void PhysicsWorld::Impl::FlushPendingPairs() {
    if (pendingPairs.empty()) return;
    std::vector<Body*> pending;
    pending.swap(pendingPairs);
    for (Body* body : pending) {
        if (!body) continue;
        body->pairPending = kNotPending;
        FindPairs(*body);
    }
}

void PhysicsWorld::Impl::QueuePairs(Body& body) {
    if (body.pairPending != kNotPending) return;
    body.pairPending = pendingPairs.size();
    pendingPairs.push_back(&body);
}

// The broadphase moves resting proxies to its second tree one insert at a time, which degenerates on a
// board inserted row by row (rays ran 8x slower). Move them ourselves, rebalancing as the tree grows,
// exactly as the broadphase would (same lists, same stage), then balance both trees.
void PhysicsWorld::Impl::Optimize() {
    btDbvt& resting = broadphase.m_sets[1];
    int inserted = 0;
    for (int stage = 0; stage < btDbvtBroadphase::STAGECOUNT; ++stage) {
        while (btDbvtProxy* proxy = broadphase.m_stageRoots[stage]) {
            StageList::Unlink(*proxy, broadphase.m_stageRoots[stage]);
            StageList::Push(*proxy, broadphase.m_stageRoots[btDbvtBroadphase::STAGECOUNT]);
            unpaired.NoteChange(*proxy);  // it goes in at its box, without the margins it had
            broadphase.m_sets[0].remove(proxy->leaf);
            proxy->leaf = resting.insert(btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy);
            proxy->stage = btDbvtBroadphase::STAGECOUNT;
            if (++inserted >= std::max(kRebalanceInserts, resting.m_leaves / 2)) {
                resting.optimizeTopDown(kTopDownLeaves);
                inserted = 0;
            }
        }
    }
    broadphase.m_sets[0].optimizeTopDown(kTopDownLeaves);
    if (inserted > 0 || restingBalancedLeaves != resting.m_leaves) {  // a bulk-loaded board is balanced
        resting.optimizeTopDown(kTopDownLeaves);
        restingBalancedLeaves = resting.m_leaves;
    }
    broadphase.m_fixedleft = 0;  // balanced already: no incremental passes in the next steps
    broadphase.m_needcleanup = true;
}

// ---- step ----

void PhysicsWorld::Impl::WriteBack() {
    const btCollisionObjectArray& objects = world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        const Body* body = BodyOf(objects[i]);
        if (!body || body->kind != BodyKind::Dynamic || !objects[i]->isActive()) continue;
        const btTransform& pose = objects[i]->getWorldTransform();
        Transform& t = body->collider->transform();
        const Quat rotation = FromBt(pose.getRotation());
        t.SetRotation(rotation);
        t.SetPosition(FromBt(pose.getOrigin()) - rotation * body->collider->center.Scaled(t.LossyScale()));
    }
    for (const auto& body : bodies2d) {
        if (!body->body->IsEnabled()) continue;
        const b2Vec2& p = body->body->GetPosition();
        Transform& t = body->owner->transform();
        const Vec3 position = t.Position();
        if (position.x != p.x || position.y != p.y) t.SetPosition({p.x, p.y, position.z});
    }
}

void PhysicsWorld::Impl::CollectEntries(std::vector<Entry>& out) {
    touchingNext.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        const int points = manifold.getNumContacts();
        if (points == 0) continue;
        Body* a = BodyOf(manifold.getBody0());
        Body* b = BodyOf(manifold.getBody1());
        if (!a || !b || !a->enabled || !b->enabled || Quiet(*a, *b)) continue;
        const std::uint64_t key = PairKey(*a, *b);
        if (std::binary_search(touching.begin(), touching.end(), key)) {
            touchingNext.push_back(key);  // a pair that touched stays touching while it has contact points
            continue;
        }
        float nearest = kTouchSlop;
        btVector3 point(0, 0, 0);
        bool touches = false;
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& p = manifold.getContactPoint(j);
            if (p.getDistance() > nearest) continue;
            nearest = p.getDistance();
            point = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
            touches = true;
        }
        if (!touches || std::find(touchingNext.begin(), touchingNext.end(), key) != touchingNext.end()) continue;
        touchingNext.push_back(key);
        if (a->collider->CreationIndex() > b->collider->CreationIndex()) std::swap(a, b);
        out.push_back({Ref<Collider>(a->collider), Ref<Collider>(b->collider),
                       a->collider->isTrigger || b->collider->isTrigger, FromBt(point)});
    }
    std::sort(touchingNext.begin(), touchingNext.end());
    touchingNext.erase(std::unique(touchingNext.begin(), touchingNext.end()), touchingNext.end());
    touching.swap(touchingNext);
}

void PhysicsWorld::Impl::Dispatch(const std::vector<Entry>& list) {
    for (const Entry& entry : list) {
        Collider* a = entry.a.Get();
        Collider* b = entry.b.Get();
        if (!a || !b || !a->IsActiveAndEnabled() || !b->IsActiveAndEnabled()) continue;
        Notify(*a, *b, entry);
        a = entry.a.Get();
        b = entry.b.Get();
        if (a && b) Notify(*b, *a, entry);
    }
}

// Every active and enabled component of self's object that listens hears of the other side.
void PhysicsWorld::Impl::Notify(Collider& self, Collider& other, const Entry& entry) {
    const Ref<SceneObject> object(self.gameObject());
    SceneObject& otherObject = other.gameObject();
    const Contact contact{Ref<SceneObject>(otherObject), Ref<Collider>(other), otherObject.Tag(),
                          &otherObject.transform(), entry.trigger ? otherObject.transform().Position() : entry.point};
    const std::uint32_t hook = entry.trigger ? Component::kOnTriggerEnter : Component::kOnCollisionEnter;
    for (std::size_t i = 0;; ++i) {
        const SceneObject* live = object.Get();
        if (!live || i >= live->Components().size()) break;
        Component& component = *live->Components()[i];
        if (!(component.Hooks() & hook) || !component.IsActiveAndEnabled()) continue;
        if (entry.trigger)
            component.OnTriggerEnter(contact);
        else
            component.OnCollisionEnter(contact);
    }
}

// ---- the service ----

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

const ProjectSettings& PhysicsWorld::Settings() const {
    return impl_->engine.settings();
}

void PhysicsWorld::SetGravity(const Vec3& g) {
    impl_->world.setGravity(ToBt(g));
    impl_->world2d.SetGravity(b2Vec2(g.x, g.y));
    for (const auto& [rb, body] : impl_->primaries)
        if (body->kind == BodyKind::Dynamic) impl_->ApplyDynamics(*body);
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit,
                           const float maxDistance, const std::uint32_t layerMask) {
    SyncTransforms();
    const float length = direction.Length();
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    const Vec3 unit = direction / length;
    const float reach = std::min(maxDistance, kFarDistance);
    NearestRay callback(origin, unit, reach, layerMask, impl_->switches);
    if (!impl_->ScanRay(callback, layerMask))
        impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + unit * reach), callback);
    if (callback.found && hit) *hit = callback.hit;
    return callback.found;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, const float radius, const std::uint32_t layerMask) {
    SyncTransforms();
    SphereQuery query(center, radius, layerMask, true, impl_->switches);
    const btVector3 r(radius, radius, radius);
    impl_->broadphase.aabbTest(ToBt(center) - r, ToBt(center) + r, query);
    return !query.found.empty();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, const float radius,
                                                   const std::uint32_t layerMask) {
    SyncTransforms();
    SphereQuery query(center, radius, layerMask, false, impl_->switches);
    const btVector3 r(radius, radius, radius);
    impl_->broadphase.aabbTest(ToBt(center) - r, ToBt(center) + r, query);
    std::sort(query.found.begin(), query.found.end(),
              [](const Collider* a, const Collider* b) { return a->CreationIndex() < b->CreationIndex(); });
    return query.found;
}

void PhysicsWorld::OptimizeBroadphase() {
    SyncTransforms();
    impl_->Optimize();
}

void PhysicsWorld::SyncTransforms() {
    impl_->Sync(false);
}

void PhysicsWorld::PhysicsStep(const float dt) {
    Impl& w = *impl_;
    w.unpaired.Defer();  // the counts waiting since the last step may not be needed: most moves come in here
    w.Sync(false);
    w.unpaired.Resolve();
    w.world.stepSimulation(dt, 0);  // the engine runs the fixed steps: one world step of exactly dt
    // Whenever a proxy comes to rest, Bullet re-optimises the resting tree leaf by leaf, 1 % of all its
    // leaves every step for the next hundred steps: a board's every block, paid for each trail part laid.
    // The board enters the tree balanced (RestingSet, Optimize) and single inserts keep it so.
    w.broadphase.m_fixedleft = 0;
    // An empty 2D world's step changes nothing but the step length it keeps for the next one (and its
    // timers, read by nobody here): skipped while it stays empty and that length is already this one.
    if (w.world2d.GetBodyCount() != 0 || dt != w.emptyStep2d) {
        w.world2d.Step(dt, kVelocityIterations2D, kPositionIterations2D);
        w.emptyStep2d = w.world2d.GetBodyCount() == 0 ? dt : NAN;
    }
    w.WriteBack();
    w.Sync(true);  // what moves with the bodies (children, other colliders), not the bodies again
    w.entries.clear();
    w.CollectEntries(w.entries);
    const std::vector<Entry> entries = std::move(w.entries);  // callbacks may query or step nothing else
    w.entries.clear();
    w.Dispatch(entries);
}

void PhysicsWorld::ObjectDestroyed(SceneObject&) {}  // colliders leave through their OnDestroy

void PhysicsWorld::AddCollider(Collider& collider) {
    if (!collider.body) impl_->Add(collider);
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
    if (collider.body) impl_->Remove(*collider.body);
}

void PhysicsWorld::SetColliderEnabled(Collider& collider, const bool enabled) {
    if (collider.body) impl_->SetEnabled(*collider.body, enabled);
}

std::uint32_t PhysicsWorld::SwitchOf(const Collider& collider) const {
    return collider.body ? collider.body->switchSlot : kNoSwitch;
}

bool PhysicsWorld::SwitchedOn(const Collider& collider) const {
    return !collider.body || impl_->switches[collider.body->switchSlot] != 0;
}

void PhysicsWorld::SwitchOff(const std::span<const std::uint32_t> switches) {
    std::vector<SwitchRun> runs;
    runs.reserve(switches.size());
    for (const std::uint32_t slot : switches) runs.push_back({slot, 1});
    SwitchOff(runs);
}

void PhysicsWorld::SwitchOff(const std::span<const SwitchRun> runs) {
    std::uint8_t* const on = impl_->switches.data();
    const std::size_t count = impl_->switches.size();
    std::uint8_t any = 0;
    for (const SwitchRun& run : runs) {
        if (run.first >= count) continue;
        const std::size_t n = std::min<std::size_t>(run.count, count - run.first);
        for (std::size_t k = 0; k < n; ++k) any |= on[run.first + k];
        std::fill_n(on + run.first, n, std::uint8_t{0});
    }
    btOverlappingPairCache& cache = *impl_->broadphase.getOverlappingPairCache();
    if (!any || cache.getNumOverlappingPairs() == 0) return;
    SwitchedOffPairRemover remover(impl_->switches);
    cache.processAllOverlappingPairs(&remover, &impl_->dispatcher);
}

void PhysicsWorld::SwitchOn(const Collider& collider) {
    if (!collider.body || impl_->switches[collider.body->switchSlot] != 0) return;
    impl_->switches[collider.body->switchSlot] = 1;
    impl_->QueuePairs(*collider.body);
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
    if (collider.body) impl_->Rebuild(*collider.body);
}

void PhysicsWorld::AttachRigidbody(Rigidbody& body) {
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>(true))
        if (c->body) impl_->Rebuild(*c->body);
}

void PhysicsWorld::DetachRigidbody(Rigidbody& body) {
    impl_->primaries.erase(&body);
    for (Collider* c : body.gameObject().GetComponentsInChildren<Collider>(true)) {
        if (!c->body || c->body->rigidbody != &body) continue;
        if (c->gameObject().IsPendingDestroy()) {
            c->body->rigidbody = nullptr;  // leaves with its object in this flush
            continue;
        }
        impl_->Rebuild(*c->body, &body);
    }
}

void PhysicsWorld::ApplyConstraints(Rigidbody& body) {
    if (Body* primary = impl_->PrimaryOf(body); primary && primary->kind == BodyKind::Dynamic)
        impl_->ApplyDynamics(*primary);
}

Vec3 PhysicsWorld::Velocity(const Rigidbody& body) const {
    const Body* primary = impl_->PrimaryOf(body);
    return primary ? FromBt(primary->rigid().getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::SetVelocity(Rigidbody& body, const Vec3& v) {
    Body* primary = impl_->PrimaryOf(body);
    if (!primary || primary->kind != BodyKind::Dynamic) return;
    btRigidBody& rigid = primary->rigid();
    rigid.setLinearVelocity(ToBt(v) * rigid.getLinearFactor());
    rigid.activate(true);
}

void PhysicsWorld::AddBody2D(Rigidbody2D& body) {
    if (body.body) return;
    auto record = std::make_unique<Rigidbody2D::Body>();
    const Vec3 p = body.transform().Position();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.fixedRotation = true;
    def.gravityScale = body.gravityScale;
    def.linearVelocity.Set(body.velocity.x, body.velocity.y);
    def.enabled = false;  // its OnEnable follows
    record->owner = &body;
    record->body = impl_->world2d.CreateBody(&def);
    record->index = impl_->bodies2d.size();
    body.body = record.get();
    impl_->bodies2d.push_back(std::move(record));
}

void PhysicsWorld::RemoveBody2D(Rigidbody2D& body) {
    if (!body.body) return;
    auto& list = impl_->bodies2d;
    const std::size_t index = body.body->index;
    impl_->world2d.DestroyBody(body.body->body);
    body.body = nullptr;
    list.back()->index = index;
    std::swap(list[index], list.back());
    list.pop_back();
}

void PhysicsWorld::SetBody2DEnabled(Rigidbody2D& body, const bool enabled) {
    if (!body.body) return;
    if (enabled) {
        const Vec3 p = body.transform().Position();
        body.body->body->SetTransform(b2Vec2(p.x, p.y), 0.0f);
    }
    body.body->body->SetEnabled(enabled);
}

Vec2 PhysicsWorld::Velocity2D(const Rigidbody2D& body) const {
    if (!body.body) return body.velocity;
    const b2Vec2& v = body.body->body->GetLinearVelocity();
    return {v.x, v.y};
}

void PhysicsWorld::SetVelocity2D(Rigidbody2D& body, const Vec2& v) {
    if (body.body) body.body->body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

int PhysicsWorld::StaticColliderCount() const {
    return impl_->staticCount;
}

int PhysicsWorld::PairCount() const {
    return impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
}

}  // namespace platform
