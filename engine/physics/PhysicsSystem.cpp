/*
 * Runs the physics of colliders, rigidbodies and joints on a Bullet world, keeping one record per
 * registered component and linking it through record_. Registration and shape changes just mark
 * records dirty; Sync then builds shapes, bodies and joints, in that order, and carries transform
 * changes into Bullet. A step syncs, simulates, writes body poses back to the transforms, finds
 * overlapping trigger pairs and sends Enter, Stay and Exit. Queries sync first too, then test the
 * broadphase candidates exactly. Removing a collider ends its trigger pairs at once, so listeners
 * may change the scene in the middle of event delivery.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <exception>
#include <string>
#include <typeinfo>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <LinearMath/btAlignedAllocator.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "engine/base/Log.h"
#include "engine/content/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace furrow {

namespace physics_detail {

// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kNoObject = 0, kBodyObject = 1, kStaticObject = 2, kTriggerObject = 3 };

struct BodyRecord;

// Once resolved, a record is in one of three states: without a shape, a solid child of a body's
// compound, or the owner of its own collision object as static geometry or trigger volume. Records
// live behind unique_ptr because shapes, objects and the collider keep raw pointers to them.
struct ColliderRecord {
    Collider* collider = nullptr;
    Transform* transform = nullptr;
    GameObject* owner = nullptr;
    ColliderRecord* self = this;  // lets a single record read as a one-part list
    Ref<Collider> handle;
    uint64_t id = 0;  // creation order: orders pairs and query results
    size_t index = 0;

    // The shape's data first, so that the shape goes before what it reads.
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::vector<float> heights;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    std::unique_ptr<btCollisionShape> shape;  // none: the collider has no usable shape
    uint64_t shapeStamp = 0;  // new with every shape built, in all records alike
    bool concave = false;
    float volume = 0.0f;
    Vector3 offset{0.0f};  // shape origin in the object's local space
    Vector3 scale{1.0f};   // lossy scale the shape was built for

    BodyRecord* body = nullptr;  // the body it moves with
    bool solid = false;          // a child of the body's compound shape
    int childIndex = -1;
    btTransform local = btTransform::getIdentity();  // relative to the body frame
    std::unique_ptr<btCollisionObject> object;       // static geometry or trigger volume
    bool trigger = false;
    int layer = 0;
    uint64_t seen = 0;  // transform version last brought in
    bool dirty = true;  // shape or attachment to be rebuilt
    bool reported = false;
    bool watched = false;  // static: its transform lists itself when it moves
};

struct JointRecord;

// Bullet places a body by its centre of mass, so the body's transform is the object's position
// plus the rotated com, and code that reads or writes poses has to convert. solids are the
// children of compound; triggers are separate objects moved along with the body.
struct BodyRecord {
    Rigidbody* rb = nullptr;
    Ref<Rigidbody> handle;
    size_t index = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> solids;
    std::vector<ColliderRecord*> triggers;
    Vector3 com{0.0f};  // centre of mass in the object's frame (rotated, unscaled)
    uint64_t seen = 0;
    uint32_t layerBits = 0;
    bool dirty = true;  // compound and mass to be rebuilt
    bool inWorld = false;
    bool kinematic = false;
};

// dirty asks for the constraint to be built again, while reconnect also asks for a new rest pose.
// They are apart because a rebuild caused by a changed body must keep the rest rotation. a and b
// are set together with constraint and cleared with it.
struct JointRecord {
    ConfigurableJoint* joint = nullptr;
    size_t index = 0;
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    BodyRecord* a = nullptr;
    BodyRecord* b = nullptr;
    btQuaternion rest = btQuaternion::getIdentity();  // frame of the connected body at rest
    bool hasRest = false;
    bool reconnect = true;  // take the rest pose from the current poses
    bool dirty = true;
};

}  // namespace physics_detail

using namespace physics_detail;

namespace {

PhysicsSystem* currentSystem = nullptr;

// Bullet allocates through malloc, out of sight of operator new; counting here lets the
// zero-allocation claim of the queries cover the library too.
std::atomic<uint64_t> nativeAllocations{0};
void* CountingAlloc(size_t size) {
    nativeAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void CountingFree(void* block) {
    std::free(block);
}

btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
Vector3 FromBt(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
Quaternion FromBt(const btQuaternion& q) {
    return Quat(q.x(), q.y(), q.z(), q.w());
}

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A layer outside 0..31 gives no bit, and LayerPair relies on that to turn it away before indexing
// the mask table.
uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

bool LayerPair(int a, int b) {
    if (!LayerBit(a) || !LayerBit(b)) return false;
    const auto& m = ProjectSettings::Current().collisionMasks;
    // Both masks have to agree: if layer 2 lists 5 but 5 does not list 2, the pair does not meet.
    return ((m[static_cast<size_t>(a)] >> b) & 1u) && ((m[static_cast<size_t>(b)] >> a) & 1u);
}

// Walks the set bits of both masks: ia & (ia - 1) clears the lowest one, so 0b0110 gives layer 1,
// then 2. One meeting pair is enough here; which compound children may touch is settled later by
// ChildShapesMeet. An empty mask meets nothing, so a body without solid parts forms no pairs.
bool LayersMeet(uint32_t a, uint32_t b) {
    for (uint32_t ia = a; ia; ia &= ia - 1)
        for (uint32_t ib = b; ib; ib &= ib - 1)
            if (LayerPair(std::countr_zero(ia), std::countr_zero(ib))) return true;
    return false;
}

struct ObjectInfo {
    BodyRecord* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    uint32_t layers = 0;
};

// The user index tells which record type the user pointer holds, so the two must be set together.
// dynamic is false for trigger volumes even on a moving body; the pair filter looks at body for
// those.
ObjectInfo Describe(const btCollisionObject* o) {
    switch (o->getUserIndex()) {
        case kBodyObject: {
            auto* b = static_cast<BodyRecord*>(o->getUserPointer());
            return {b, false, !b->kinematic, b->layerBits};
        }
        case kStaticObject:
        case kTriggerObject: {
            auto* r = static_cast<ColliderRecord*>(o->getUserPointer());
            return {r->body, r->trigger, false, LayerBit(r->layer)};
        }
        default:
            return {};
    }
}

// Which object pairs the broadphase keeps: contacts need a dynamic body, trigger volumes a
// body on either side; parts of one body never meet.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        ObjectInfo a = Describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
        ObjectInfo b = Describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (a.body && a.body == b.body) return false;
        // A kinematic body and static ground need no contact and are dropped. With a trigger
        // involved, a kinematic body counts as a mover as well.
        bool wanted = (a.trigger || b.trigger) ? (a.body || b.body) : (a.dynamic || b.dynamic);
        return wanted && LayersMeet(a.layers, b.layers);
    }
};

// Trigger pairs are found by the step's own overlap pass, never by contact generation.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->getUserIndex() == kTriggerObject || b->getUserIndex() == kTriggerObject) return;
    // Layers may have changed since the pair formed.
    if (!LayersMeet(Describe(a).layers, Describe(b).layers)) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Compound children carry their own collider's layer.
bool ChildShapesMeet(const btCollisionShape* a, const btCollisionShape* b) {
    auto* ra = static_cast<const ColliderRecord*>(a->getUserPointer());
    auto* rb = static_cast<const ColliderRecord*>(b->getUserPointer());
    if (!ra || !rb) return true;
    return LayerPair(ra->layer, rb->layer);
}

// --- Exact overlap tests ---

constexpr btScalar kTouch = 1e-5f;

// Spheres and capsules as a segment and a radius, for the exact cheap tests.
bool AsSegment(const btConvexShape* s, const btTransform& t, btVector3& p0, btVector3& p1,
               btScalar& r) {
    if (s->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        p0 = p1 = t.getOrigin();
        r = static_cast<const btSphereShape*>(s)->getRadius();
        return true;
    }
    if (s->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        auto* c = static_cast<const btCapsuleShape*>(s);
        btVector3 axis(0, 0, 0);
        // Bullet's half height leaves out the caps, so these ends are the centres of the cap
        // spheres: with radius 0.5 and half height 0.5 along y they lie at y = ±0.5, while the
        // capsule reaches to ±1.
        axis[c->getUpAxis()] = c->getHalfHeight();
        p0 = t * axis;
        p1 = t * -axis;
        r = c->getRadius();
        return true;
    }
    return false;
}

// Finds the closest points p1 + s * d1 and p2 + t * d2 with s and t held to 0..1. It solves for
// the infinite lines first; where t falls outside its segment, t is set to the end and s solved
// again. For (0,0,0)-(2,0,0) and (1,1,0)-(1,3,0), s is 0.5 and t comes out as -0.5, so t becomes
// 0, s stays 0.5 and the result is 1.
btScalar SegmentDistanceSquared(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                                const btVector3& q2) {
    const btVector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    // Segments without length would divide by zero below; if both are points, the distance is that
    // of p1 and p2.
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length2();
    if (a <= SIMD_EPSILON) {
        t = btClamped(f / e, btScalar(0), btScalar(1));
    } else {
        const btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        } else {
            const btScalar b = d1.dot(d2), denom = a * e - b * b;
            // A denominator near zero means parallel lines, where many pairs of points are equally
            // close; s = 0 is picked and t follows from it.
            s = denom > SIMD_EPSILON ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1))
                                     : 0;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

bool ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b,
                   const btTransform& tb) {
    btVector3 a0, a1, b0, b1;
    btScalar ra, rb;
    if (AsSegment(a, ta, a0, a1, ra) && AsSegment(b, tb, b0, b1, rb)) {
        btScalar reach = ra + rb;
        return SegmentDistanceSquared(a0, a1, b0, b1) <= reach * reach;
    }
    // Distance works on the shapes without their margins: separated cores still overlap
    // when the margins bridge the gap. A GJK failure means the shapes just touch.
    btGjkEpaSolver2::sResults result;
    if (!btGjkEpaSolver2::Distance(a, ta, b, tb, tb.getOrigin() - ta.getOrigin(), result))
        return true;
    // For a sphere or capsule the margin is the radius, so the sum covers round shapes as well as
    // the thin skin of a box.
    return result.distance <= a->getMargin() + b->getMargin() + kTouch;
}

struct TriangleOverlap : btTriangleCallback {
    const btConvexShape* convex = nullptr;
    btTransform convexInConcave;
    bool hit = false;
    void processTriangle(btVector3* tri, int, int) override {
        // A degenerate triangle would read as touching everything near it.
        if (hit || (tri[1] - tri[0]).cross(tri[2] - tri[0]).length2() <= SIMD_EPSILON) return;
        btTriangleShape triangle(tri[0], tri[1], tri[2]);
        // The default margin would thicken the triangle and report shapes that hover just above
        // the ground.
        triangle.setMargin(0);
        hit = ConvexOverlap(&triangle, btTransform::getIdentity(), convex, convexInConcave);
    }
};

bool ConvexConcaveOverlap(const btConvexShape* convex, const btTransform& tc,
                          const btConcaveShape* concave, const btTransform& tcc) {
    TriangleOverlap callback;
    callback.convex = convex;
    // Triangles arrive in the concave shape's own space, so the convex shape is brought there once
    // instead of transforming the triangles. Its bounds in that space then choose which triangles
    // are visited.
    callback.convexInConcave = tcc.inverse() * tc;
    btVector3 mn, mx;
    convex->getAabb(callback.convexInConcave, mn, mx);
    concave->processAllTriangles(&callback, mn, mx);
    return callback.hit;
}

// Two shapes of any kind; two concave shapes never overlap.
bool ShapesOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b,
                   const btTransform& tb) {
    bool ca = a->isConcave(), cb = b->isConcave();
    if (ca && cb) return false;
    if (ca)
        return ConvexConcaveOverlap(static_cast<const btConvexShape*>(b), tb,
                                    static_cast<const btConcaveShape*>(a), ta);
    if (cb)
        return ConvexConcaveOverlap(static_cast<const btConvexShape*>(a), ta,
                                    static_cast<const btConcaveShape*>(b), tb);
    return ConvexOverlap(static_cast<const btConvexShape*>(a), ta,
                         static_cast<const btConvexShape*>(b), tb);
}

bool AabbsOverlap(const btVector3& amin, const btVector3& amax, const btVector3& bmin,
                  const btVector3& bmax) {
    return amin.x() <= bmax.x() && amax.x() >= bmin.x() && amin.y() <= bmax.y() &&
           amax.y() >= bmin.y() && amin.z() <= bmax.z() && amax.z() >= bmin.z();
}

// Content reads mass as written; a zero mass would make Bullet treat the body as static.
btScalar SafeMass(float mass) {
    // The negated comparison lets NaN take the lower bound as well. A mass of 0 becomes 1e-7 and
    // an infinite one 1e9, which keeps the inverse mass finite and above zero.
    return !(mass >= 1e-7f) ? 1e-7f : std::min(mass, 1e9f);
}

// Velocity kept per step 1 / (1 + drag * dt), in Bullet's per-second damping terms.
btScalar DragDamping(float drag, float dt) {
    if (!(drag > 0.0f) || !(dt > 0.0f)) return 0;
    // Bullet multiplies velocity by (1 - damping)^dt in a step. With drag 1 and dt 0.02, kept is
    // 1.02^-50, about 0.37, and the damping about 0.63; 0.37^0.02 then gives 1 / 1.02 for the
    // step.
    double kept = std::pow(1.0 + static_cast<double>(drag) * dt, -1.0 / dt);
    return static_cast<btScalar>(std::clamp(1.0 - kept, 0.0, 1.0));
}

enum EventKind : uint8_t { kEnter, kStay, kExit };

}  // namespace

// --- Trigger bookkeeping ---

namespace physics_detail {

// One half of a trigger pair, held by handles because a collider or body may be destroyed between
// finding the pair and telling it.
struct Side {
    Ref<Collider> collider;
    Ref<Rigidbody> body;
    uint64_t id = 0;
};

// An overlap that lasts from step to step. entered has bit 0 for s[0] and bit 1 for s[1]; they
// differ when a listener ends the pair after one side was told, and then just that side gets the
// Exit.
struct PairState {
    Side s[2];            // s[0] has the lower id
    uint8_t entered = 0;  // sides that heard Enter (and so are owed an Exit)
    bool dead = false;    // ended by a collider leaving the simulation
    bool fresh = false;
};

// pending uses the same side bits and drops to 0 when nobody is left to tell. pair is an index
// into pairs and has meaning for Enter and Stay; an Exit carries its own sides, since its pair may
// be gone from the list.
struct PendingEvent {
    uint8_t kind = kStay;
    uint8_t pending = 0;  // sides still to hear it
    uint32_t pair = 0;
    Side s[2];
};

struct FoundPair {
    ColliderRecord* a;
    ColliderRecord* b;
};

}  // namespace physics_detail

// Member order matters: the world takes pointers to the configuration, dispatcher, broadphase and
// solver, so they are declared before it and destroyed after it. The records come later still and
// go first, which is why the destructor takes their objects out of the world by hand.
struct PhysicsSystem::Impl {
    PairFilter filter;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<JointRecord>> joints;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    float lastStep = 1.0f / 60.0f;

    // Every transform write ticks one global clock: an unchanged clock means nothing moved.
    uint64_t lastClock = 0;
    uint64_t lastLayerClock = 0;
    // Something was added, removed or changed outside the transforms, so Sync must run even when
    // the clock stands still.
    bool structureDirty = true;
    bool collidersDirty = true;  // some record has dirty set
    // Raised when a check finds a record that needs a rebuild after this pass has done its
    // rebuilding; Sync then makes another pass.
    bool again = false;

    std::vector<std::pair<int, BodyRecord*>> pullOrder;
    std::vector<FoundPair> found;
    // Narrow-phase answers of trigger pairs from the steps before: a pair whose two parts are
    // where they were, with the same shapes, overlaps as it did, and a farm standing still
    // would otherwise ask again every step. Open addressing; emptied of pairs not asked for in
    // the last step whenever it fills up, into a list kept for that.
    struct TriggerMemo {
        uint64_t a = 0, b = 0;  // collider ids, a < b
        uint64_t stampA = 0, stampB = 0;
        uint64_t step = 0;  // 0: an empty slot
        btTransform ta, tb;
        bool overlap = false;
    };
    std::vector<TriggerMemo> memo, memoScratch;
    size_t memoCount = 0;
    uint64_t memoStep = 0;
    uint64_t nextShapeStamp = 0;
    std::vector<PairState> pairs, nextPairs;
    std::vector<PendingEvent> events;
    bool dispatching = false;
    // A deque, so that adding a list for a nested callback does not move the one still being
    // walked. The same holds for exitLists.
    std::deque<std::vector<Ref<Component>>> receivers;
    size_t receiverDepth = 0;

    std::vector<ColliderRecord*> hits;

    // Records of colliders and bodies that stopped taking part, kept for the next ones that
    // start: pooled objects switch their triggers and bodies on and off all through play.
    std::vector<std::unique_ptr<ColliderRecord>> spareColliders;
    std::vector<std::unique_ptr<BodyRecord>> spareBodies;
    // One list of exits per nested removal (an exit's listener may switch off another collider).
    std::deque<std::vector<PendingEvent>> exitLists;
    std::vector<Transform*> walkScratch;
    size_t exitDepth = 0;

    Impl() {
        // The callbacks have to be in place before the first object is added, since pairs are
        // filtered as they form. The two compound callbacks are Bullet globals and not tied to
        // this world.
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&NearCallback);
        world.setGravity(ToBt(gravity));
        // Static geometry and trigger volumes are kept asleep and moved by hand.
        world.setForceUpdateAllAabbs(false);
        gCompoundChildShapePairCallback = &ChildShapesMeet;
        gCompoundCompoundChildShapePairCallback = &ChildShapesMeet;
    }

    ~Impl() {
        // Constraints go first because DestroyConstraint wakes the bodies on both ends, which must
        // still exist. Clearing record_ lets components that outlive the system skip their calls
        // into it.
        for (auto& j : joints) {
            DestroyConstraint(*j);
            j->joint->record_ = nullptr;
        }
        for (auto& b : bodies) {
            if (b->body && b->inWorld) world.removeRigidBody(b->body.get());
            b->rb->record_ = nullptr;
        }
        for (auto& r : colliders) {
            if (r->object) world.removeCollisionObject(r->object.get());
            r->collider->record_ = nullptr;
        }
        joints.clear();
        bodies.clear();
        colliders.clear();
    }

    static uint64_t ReadClock() { return Transform::ChangeClock(); }

    // --- Placement ---

    static btTransform ColliderFrame(const ColliderRecord& r) {
        // Carries no scale, because BuildShape has already worked it into the shape.
        Transform* t = r.transform;
        Vector3 origin = (r.offset == Vector3(0.0f)) ? t->Position() : t->TransformPoint(r.offset);
        return btTransform(ToBt(Normalized(t->Rotation())), ToBt(origin));
    }

    static btTransform BodyFrame(const BodyRecord& b) {
        Transform* t = b.rb->transform();
        Quaternion rot = Normalized(t->Rotation());
        // The body frame has the object's rotation but sits at the centre of mass: position (1, 0,
        // 0), no turn and com (0, 1, 0) give (1, 1, 0). PullPoses and BodyPose subtract the same
        // rotated com to get back to the object.
        return btTransform(ToBt(rot), ToBt(t->Position() + rot * b.com));
    }

    static btTransform PartWorld(const ColliderRecord& r) {
        // Solid parts have no object of their own; their place is the body's frame times local, so
        // it follows the body without an update.
        if (r.solid) return r.body->body->getWorldTransform() * r.local;
        return r.object->getWorldTransform();
    }

    static BodyRecord* FindBody(const Collider* c) {
        // Tests record_ and not the enabled flag, so a collider is tied to a body the system
        // knows.
        for (GameObject* g = c->gameObject(); g; g = g->ParentObject())
            if (auto* rb = g->GetComponent<Rigidbody>(); rb && rb->record_) return rb->record_;
        return nullptr;
    }

    void CleanPairs(btCollisionObject* o) {
        // Bullet caches a collision algorithm per pair that may refer to the shapes of its
        // objects, so the cache is dropped before a shape is removed or replaced. An object
        // outside the broadphase has no handle and nothing to clean.
        if (btBroadphaseProxy* h = o->getBroadphaseHandle())
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(h, &dispatcher);
    }

    void Readd(btCollisionObject* o) {
        // The overlap filter is asked when a pair forms, so a layer change alone would leave old
        // pairs in place. Taking the object out and putting it back makes Bullet filter its pairs
        // again.
        if (o->getUserIndex() == kBodyObject) {
            auto* body = static_cast<btRigidBody*>(o);
            world.removeRigidBody(body);
            world.addRigidBody(body, btBroadphaseProxy::DefaultFilter,
                               btBroadphaseProxy::AllFilter);
        } else {
            world.removeCollisionObject(o);
            world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter,
                                     btBroadphaseProxy::AllFilter);
        }
    }

    // --- Shapes ---

    void Report(ColliderRecord& r, const std::string& what) {
        if (r.reported) return;
        r.reported = true;
        log::EngineWarning("collider on '" + r.collider->gameObject()->Name() + "': " + what);
    }

    // Builds the shape at the collider's current world scale and sets offset, volume and concave
    // to match. False means the collider takes no part until it is marked dirty again. The record
    // must have been detached, since the old shape is freed here.
    bool BuildShape(ColliderRecord& r) {
        // The stamp changes even if building fails, so remembered overlap answers for the old
        // shape cannot match again.
        r.shapeStamp = ++nextShapeStamp;
        r.shape.reset();
        r.meshArray.reset();
        r.concave = false;
        r.volume = 0.0f;
        r.offset = Vector3(0.0f);
        Collider* c = r.collider;
        r.scale = c->transform()->LossyScale();
        const Vector3 s = glm::abs(r.scale);
        constexpr float kTiny = 1e-4f;
        switch (c->Shape()) {
            case ColliderShape::Box: {
                auto* box = static_cast<BoxCollider*>(c);
                // Sizes and scales may be negative, as in mirrored objects, so absolute values
                // count; kTiny keeps a flat box from losing its thickness.
                Vector3 half = glm::max(glm::abs(box->Size()) * s * 0.5f, Vector3(kTiny));
                auto shape = std::make_unique<btBoxShape>(ToBt(half));
                // A margin larger than a thin box would swallow it, so it is held to a fifth of
                // the smallest half size: halves of 0.5, 0.5 and 0.1 give 0.02 and not 0.04.
                shape->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
                r.volume = 8.0f * half.x * half.y * half.z;
                r.offset = box->Center();
                r.shape = std::move(shape);
                break;
            }
            case ColliderShape::Sphere: {
                auto* sphere = static_cast<SphereCollider*>(c);
                float radius =
                    std::max(std::abs(sphere->Radius()) * std::max({s.x, s.y, s.z}), kTiny);
                r.shape = std::make_unique<btSphereShape>(radius);
                r.volume = 4.18879f * radius * radius * radius;
                r.offset = sphere->Center();
                break;
            }
            case ColliderShape::Capsule: {
                auto* capsule = static_cast<CapsuleCollider*>(c);
                int axis = capsule->Direction();
                if (axis < 0 || axis > 2) axis = 1;
                // The remainder picks the two axes across the capsule: for axis 2 they are 0 and
                // 1. With radius 0.5, height 2, axis 1 and a scale of (2, 1, 1), the radius
                // becomes 1 and the cylinder max(2 - 2, 0) = 0, which is a sphere.
                float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
                float radius = std::max(std::abs(capsule->Radius()) * across, kTiny);
                // Bullet wants the length between the cap centres, so both caps are taken off the
                // full height.
                float cylinder =
                    std::max(std::abs(capsule->Height()) * s[axis] - 2.0f * radius, 0.0f);
                if (axis == 0)
                    r.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
                else if (axis == 1)
                    r.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
                else
                    r.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
                r.volume =
                    3.14159265f * radius * radius * cylinder + 4.18879f * radius * radius * radius;
                r.offset = capsule->Center();
                break;
            }
            case ColliderShape::Mesh: {
                auto* mesh = static_cast<MeshCollider*>(c);
                const auto& verts = mesh->Vertices();
                const auto& tris = mesh->Triangles();
                r.meshVertices.clear();
                r.meshIndices.clear();
                for (const Vector3& v : verts) {
                    Vector3 p = v * r.scale;
                    r.meshVertices.insert(r.meshVertices.end(), {p.x, p.y, p.z});
                }
                const int count = static_cast<int>(verts.size());
                bool skipped = tris.size() % 3 != 0;
                for (size_t i = 0; i + 2 < tris.size(); i += 3) {
                    int a = tris[i], b = tris[i + 1], d = tris[i + 2];
                    if (a < 0 || b < 0 || d < 0 || a >= count || b >= count || d >= count) {
                        skipped = true;
                        continue;
                    }
                    r.meshIndices.insert(r.meshIndices.end(), {a, b, d});
                }
                if (skipped)
                    Report(r, "triangles with indices outside the vertex list were left out");
                if (r.meshIndices.empty()) return false;
                // Bullet reads vertices and indices in place, so both lists must stay unchanged in
                // the record for as long as the shape lives.
                r.meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(r.meshIndices.size() / 3), r.meshIndices.data(),
                    3 * sizeof(int), count, r.meshVertices.data(), 3 * sizeof(btScalar));
                r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshArray.get(), true);
                r.concave = true;
                break;
            }
            case ColliderShape::HeightField: {
                auto* field = static_cast<HeightFieldCollider*>(c);
                const int w = field->Width(), d = field->Depth();
                const float spacing = field->Spacing();
                const auto& hs = field->Heights();
                // The product is taken in size_t so that large grids do not overflow int. Passing
                // these checks also means heights is not empty when its minimum is taken.
                bool valid = w >= 2 && d >= 2 &&
                             hs.size() == static_cast<size_t>(w) * static_cast<size_t>(d) &&
                             spacing > 0.0f && std::isfinite(spacing);
                for (float h : hs) valid = valid && std::isfinite(h);
                if (!valid) {
                    Report(r,
                           "the height field needs width x depth finite heights (at least 2 x 2) "
                           "and a positive spacing");
                    return false;
                }
                // A copy, because Bullet keeps a pointer to the samples and the collider's own
                // list can be replaced before the rebuild.
                r.heights = hs;
                auto [lo, hi] = std::minmax_element(r.heights.begin(), r.heights.end());
                float minH = *lo, maxH = std::max(*hi, *lo + kTiny);
                auto shape = std::make_unique<btHeightfieldTerrainShape>(w, d, r.heights.data(),
                                                                         minH, maxH, 1, false);
                shape->setLocalScaling(btVector3(spacing * s.x, s.y, spacing * s.z));
                // Bullet centres a height field on the middle of its grid and height range, while
                // samples here count from the corner. With w = 3, spacing 2 and heights from 0 to
                // 4, the origin moves by 2 along x and by 2 upward.
                r.offset = field->Center() + Vector3((w - 1) * spacing * 0.5f, (minH + maxH) * 0.5f,
                                                     (d - 1) * spacing * 0.5f);
                r.shape = std::move(shape);
                r.concave = true;
                break;
            }
        }
        if (r.shape && !r.concave) {
            // "inf" is valid content for a float; an infinite box has no place in the broadphase.
            btVector3 mn, mx;
            r.shape->getAabb(btTransform::getIdentity(), mn, mx);
            if (!Finite(FromBt(mn)) || !Finite(FromBt(mx)) || !Finite(r.offset)) {
                Report(r, "the shape's size or centre is not finite");
                r.shape.reset();
            }
        }
        if (r.shape) r.shape->setUserPointer(&r);
        return r.shape != nullptr;
    }

    // --- Colliders ---

    void Detach(ColliderRecord& r) {
        // watched keeps Watch and Unwatch in balance: the transform is released once, and just by
        // a record that asked for it.
        if (r.watched) {
            r.transform->Unwatch();
            r.watched = false;
        }
        if (r.object) {
            world.removeCollisionObject(r.object.get());
            r.object.reset();
        }
        if (r.body) {
            BodyRecord& b = *r.body;
            if (r.solid) {
                std::erase(b.solids, &r);
                if (b.compound && r.shape) {
                    if (b.body && b.inWorld) CleanPairs(b.body.get());
                    b.compound->removeChildShape(r.shape.get());
                }
                // Losing a solid part shifts the centre of mass and inertia; losing a trigger
                // changes neither, so the body is then left alone.
                b.dirty = true;
            } else {
                std::erase(b.triggers, &r);
            }
            r.body = nullptr;
        }
        r.solid = false;
        r.childIndex = -1;
    }

    // Rebuilds a record from scratch and decides what it becomes: with no usable shape it stays
    // out, with a body and no trigger flag it joins the body's solids, otherwise it gets an object
    // of its own. Detach has to come first because BuildShape frees the shape that the object or
    // compound still refers to.
    void Resolve(ColliderRecord& r) {
        Detach(r);
        r.dirty = false;
        r.trigger = r.collider->isTrigger_;
        r.layer = r.owner->Layer();
        r.seen = r.transform->WorldVersion();
        if (!BuildShape(r)) return;
        BodyRecord* body = FindBody(r.collider);
        r.body = body;
        if (body && !r.trigger) {
            body->solids.push_back(&r);
            r.solid = true;
            body->dirty = true;
            return;
        }
        auto obj = std::make_unique<btCollisionObject>();
        obj->setCollisionShape(r.shape.get());
        obj->setUserIndex(r.trigger ? kTriggerObject : kStaticObject);
        obj->setUserPointer(&r);
        obj->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                               (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
        obj->setFriction(0.6f);
        // Asleep, so that Bullet skips it when it refreshes bounds; code that moves the object has
        // to call updateSingleAabb.
        obj->forceActivationState(ISLAND_SLEEPING);
        // A body that is up to date gives the trigger its offset straight away. Otherwise the
        // body's frame is about to change, so the trigger is placed from its Transform and
        // BuildBody works out local.
        if (body && body->body && !body->dirty) {
            r.local = body->body->getWorldTransform().inverse() * ColliderFrame(r);
            obj->setWorldTransform(body->body->getWorldTransform() * r.local);
        } else {
            obj->setWorldTransform(ColliderFrame(r));
            if (body) body->dirty = true;
        }
        r.object = std::move(obj);
        world.addCollisionObject(r.object.get(), btBroadphaseProxy::DefaultFilter,
                                 btBroadphaseProxy::AllFilter);
        if (body) {
            body->triggers.push_back(&r);
        } else {
            r.transform->Watch();
            r.watched = true;
        }
    }

    // Brings a layer change or a move of static geometry into the world. A plain move just shifts
    // the object; a new scale, or a body that now stands above it, needs a full rebuild, so the
    // record is marked and another pass requested.
    void CheckStatic(ColliderRecord& r) {
        Transform* t = r.transform;
        int layer = r.owner->Layer();
        if (layer != r.layer) {
            r.layer = layer;
            Readd(r.object.get());
        }
        uint64_t v = t->WorldVersion();
        if (v == r.seen) return;
        r.seen = v;
        if (t->LossyScale() != r.scale || FindBody(r.collider)) {
            r.dirty = again = collidersDirty = true;
            return;
        }
        r.object->setWorldTransform(ColliderFrame(r));
        world.updateSingleAabb(r.object.get());
    }

    // --- Bodies ---

    void ApplySettings(BodyRecord& b) {
        // Needs compound to be set, and may leave the body outside the world, so the caller checks
        // inWorld afterwards and adds it back.
        Rigidbody* rb = b.rb;
        btRigidBody* body = b.body.get();
        const bool kinematic = rb->isKinematic_;
        // Bullet sorts bodies and filters pairs by type when they are added, so a switch between
        // dynamic and kinematic takes the body out first. b.kinematic is updated before it returns
        // because PairFilter reads it.
        if (b.inWorld && kinematic != b.kinematic) {
            world.removeRigidBody(body);
            b.inWorld = false;
        }
        b.kinematic = kinematic;
        if (kinematic) {
            body->setMassProps(0, btVector3(0, 0, 0));
            body->setCollisionFlags(body->getCollisionFlags() |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
            // A moved body with nothing solid (a pickup and its trigger) has nothing to
            // simulate; its trigger volumes are moved by hand.
            body->forceActivationState(b.solids.empty() ? DISABLE_SIMULATION
                                                        : DISABLE_DEACTIVATION);
        } else {
            body->setCollisionFlags(body->getCollisionFlags() &
                                    ~btCollisionObject::CF_KINEMATIC_OBJECT);
            btVector3 inertia(0, 0, 0);
            const btScalar mass = SafeMass(rb->mass_);
            // An empty compound has no extent to take inertia from, so a tenth of the mass is used
            // on each axis: 1 for a mass of 10.
            if (b.compound->getNumChildShapes() > 0)
                b.compound->calculateLocalInertia(mass, inertia);
            else
                inertia = btVector3(1, 1, 1) * (0.1f * mass);
            body->setMassProps(mass, inertia);
            // Both states come from the kinematic branch, and Bullet's ordinary setter does not
            // leave them, hence the forced change. Other states are kept, so this function does
            // not wake a sleeping body by itself.
            const int was = body->getActivationState();
            if (was == DISABLE_DEACTIVATION || was == DISABLE_SIMULATION)
                body->forceActivationState(ACTIVE_TAG);
        }
        body->updateInertiaTensor();
        // The flag keeps the world from writing its own gravity to this body, both when the body
        // is added and when the world's gravity changes.
        if (rb->useGravity_ && !kinematic) {
            body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(ToBt(gravity));
        } else {
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        body->setDamping(DragDamping(rb->drag_, lastStep), DragDamping(rb->angularDrag_, lastStep));
        body->setAngularFactor(btVector3(rb->freezeRotationX_ ? 0 : 1, rb->freezeRotationY_ ? 0 : 1,
                                         rb->freezeRotationZ_ ? 0 : 1));
        body->setFriction(0.6f);
        body->setRestitution(0);
        // About the speed below which a body looks at rest.
        body->setSleepingThresholds(0.1f, 0.1f);
    }

    void AddToWorld(BodyRecord& b) {
        world.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter,
                           btBroadphaseProxy::AllFilter);
        b.inWorld = true;
    }

    // Builds the compound from the current solids and puts the body in place. The order is fixed:
    // centre of mass, frame, child offsets in that frame, then the Bullet body, its settings and
    // its pose. A body that already exists is kept, so its velocity survives the change of shape.
    void BuildBody(BodyRecord& b) {
        Transform* t = b.rb->transform();
        btTransform obj(ToBt(Normalized(t->Rotation())), ToBt(t->Position()));
        btTransform objInv = obj.inverse();
        btVector3 sum(0, 0, 0);
        btScalar weight = 0;
        // Weighted by volume: a part of volume 1 at x = 0 and one of volume 3 at x = 4 put the
        // centre at x = 3. Meshes and height fields have volume 0, so a body made of them alone
        // uses the object's origin.
        for (ColliderRecord* p : b.solids) {
            sum += (objInv * ColliderFrame(*p).getOrigin()) * p->volume;
            weight += p->volume;
        }
        b.com = weight > 0 ? FromBt(sum / weight) : Vector3(0.0f);
        const btTransform frame = obj * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
        const btTransform frameInv = frame.inverse();

        auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.solids.size()));
        b.layerBits = 0;
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ColliderRecord* p = b.solids[i];
            p->local = frameInv * ColliderFrame(*p);
            p->childIndex = static_cast<int>(i);
            p->seen = p->transform->WorldVersion();
            compound->addChildShape(p->local, p->shape.get());
            b.layerBits |= LayerBit(p->layer);
        }
        for (ColliderRecord* p : b.triggers) {
            p->local = frameInv * ColliderFrame(*p);
            p->seen = p->transform->WorldVersion();
            p->object->setWorldTransform(frame * p->local);
            world.updateSingleAabb(p->object.get());
        }
        const bool created = !b.body;
        if (created) {
            btRigidBody::btRigidBodyConstructionInfo info(SafeMass(b.rb->mass_), nullptr,
                                                          compound.get());
            b.body = std::make_unique<btRigidBody>(info);
            b.body->setUserIndex(kBodyObject);
            b.body->setUserPointer(&b);
        } else {
            if (b.inWorld) CleanPairs(b.body.get());
            b.body->setCollisionShape(compound.get());
        }
        // Frees the old compound, which is why the body was switched to the new one first;
        // ApplySettings then takes inertia from it.
        b.compound = std::move(compound);
        ApplySettings(b);
        b.body->setWorldTransform(frame);
        // Setting the interpolation pose as well makes this a jump; otherwise a kinematic body
        // would seem to have raced here within one step.
        b.body->setInterpolationWorldTransform(frame);
        if (created && !b.kinematic) {
            b.body->setLinearVelocity(ToBt(b.rb->velocity_));
            b.body->setAngularVelocity(ToBt(b.rb->angularVelocity_));
        }
        if (b.inWorld)
            world.updateSingleAabb(b.body.get());
        else
            AddToWorld(b);
        b.seen = t->WorldVersion();
        b.dirty = false;
        // Joint frames sit in the body's centre-of-mass frame.
        for (auto& j : joints)
            if (j->a == &b || j->b == &b) j->dirty = true;
    }

    // Whether a part of b moved since it was last seen and can be refitted in place; a
    // rescaled or re-parented one is marked for a rebuild instead.
    bool Refits(ColliderRecord& p, BodyRecord& b) {
        const uint64_t pv = p.transform->WorldVersion();
        if (pv == p.seen) return false;
        p.seen = pv;
        if (p.transform->LossyScale() != p.scale || FindBody(p.collider) != &b) {
            p.dirty = again = collidersDirty = true;
            return false;
        }
        return true;
    }

    // Looks for what changed around a body that needs no rebuild: its own transform, its parts'
    // placement and their layers. Parts are refitted in place, so the centre of mass and inertia
    // stay as BuildBody set them.
    void CheckBody(BodyRecord& b) {
        btRigidBody* body = b.body.get();
        Transform* t = b.rb->transform();
        uint64_t v = t->WorldVersion();
        if (v != b.seen) {
            b.seen = v;
            btTransform frame = BodyFrame(b);
            body->setWorldTransform(frame);
            if (!b.kinematic) {
                // Moved by code: a teleport, velocity kept. A kinematic body keeps its last
                // pose as the start of the move, so the step sees the velocity of the move.
                body->setInterpolationWorldTransform(frame);
                body->activate(true);
            } else {
                // Kinematic bodies do not wake what they hold through joints on their own.
                for (auto& j : joints)
                    if (j->constraint && (j->a == &b || j->b == &b))
                        (j->a == &b ? j->b : j->a)->body->activate(true);
            }
            if (!b.solids.empty()) world.updateSingleAabb(body);
        }
        const btTransform frame = body->getWorldTransform();
        const btTransform frameInv = frame.inverse();
        uint32_t bits = 0;
        bool childMoved = false;
        for (ColliderRecord* p : b.solids) {
            p->layer = p->owner->Layer();
            bits |= LayerBit(p->layer);
            if (!Refits(*p, b)) continue;
            p->local = frameInv * ColliderFrame(*p);
            // The false puts off the compound's bounds, which are recalculated once after the
            // loop.
            b.compound->updateChildTransform(p->childIndex, p->local, false);
            childMoved = true;
        }
        if (childMoved) {
            b.compound->recalculateLocalAabb();
            world.updateSingleAabb(body);
        }
        if (bits != b.layerBits) {
            b.layerBits = bits;
            Readd(body);
        }
        for (ColliderRecord* p : b.triggers) {
            int layer = p->owner->Layer();
            if (layer != p->layer) {
                p->layer = layer;
                Readd(p->object.get());
            }
            if (!Refits(*p, b)) continue;
            p->local = frameInv * ColliderFrame(*p);
            p->object->setWorldTransform(frame * p->local);
            world.updateSingleAabb(p->object.get());
        }
    }

    // --- Joints ---

    void DestroyConstraint(JointRecord& j) {
        // Both bodies must still exist here: the constraint refers to them until it is removed,
        // and they are woken after that.
        if (!j.constraint) return;
        world.removeConstraint(j.constraint.get());
        // Losing a joint changes what holds the bodies: let them react.
        if (j.a && j.a->body) j.a->body->activate(true);
        if (j.b && j.b->body) j.b->body->activate(true);
        j.constraint.reset();
        j.a = j.b = nullptr;
    }

    static void ApplyDrive(btGeneric6DofSpring2Constraint& c, int index, const JointDrive& d,
                           float scale) {
        // scale weakens spring and damper alike, so a capped drive keeps the balance between them.
        // The values come from the drive each time, so repeated scaling does not build up.
        // Negative settings count as 0.
        const bool on = d.positionSpring > 0.0f || d.positionDamper > 0.0f;
        c.enableSpring(index, on);
        if (!on) return;
        c.setStiffness(index, std::max(d.positionSpring, 0.0f) * scale);
        c.setDamping(index, std::max(d.positionDamper, 0.0f) * scale);
        // Zero is the rest pose, because BuildJoint puts the rest rotation into the second frame.
        c.setEquilibriumPoint(index, 0);
    }

    static void ApplyDrives(JointRecord& j) {
        for (int i = 3; i < 6; ++i)
            ApplyDrive(*j.constraint, i,
                       i == 3 ? j.joint->angularXDrive_ : j.joint->angularYZDrive_, 1.0f);
    }

    // Makes the constraint if both bodies are registered, different and up to date, and otherwise
    // leaves the joint inactive. The dirty flag is cleared either way; AddBody sets it again when
    // another body arrives.
    void BuildJoint(JointRecord& j) {
        DestroyConstraint(j);
        j.dirty = false;
        ConfigurableJoint* joint = j.joint;
        Rigidbody* own = joint->GetComponent<Rigidbody>();
        Rigidbody* other = joint->connectedBody_.Get();
        BodyRecord* a = own ? own->record_ : nullptr;
        BodyRecord* b = other ? other->record_ : nullptr;
        if (!a || !b || a == b || !a->body || !b->body || a->dirty || b->dirty) return;
        const btTransform& fa = a->body->getWorldTransform();
        const btTransform& fb = b->body->getWorldTransform();
        if (j.reconnect || !j.hasRest) {
            // The connected body's rotation times rest equals this body's rotation, so the two
            // joint frames have the same orientation now and the angles read zero. A rebuild
            // without reconnect keeps the old rest, so a drive goes on pulling to the same pose.
            j.rest = fb.getRotation().inverse() * fa.getRotation();
            j.hasRest = true;
            j.reconnect = false;
        }
        // Anchors are given in the objects' local space, but Bullet wants them in the
        // centre-of-mass frames, so they go through world space.
        btTransform frameA(btQuaternion::getIdentity(),
                           fa.inverse() * ToBt(own->transform()->TransformPoint(joint->anchor_)));
        btTransform frameB(
            j.rest,
            fb.inverse() * ToBt(other->transform()->TransformPoint(joint->connectedAnchor_)));
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a->body, *b->body, frameA,
                                                                  frameB, RO_ZXY);
        // Equal limits of 0 lock movement in all three directions and hold the anchors together.
        c->setLinearLowerLimit(btVector3(0, 0, 0));
        c->setLinearUpperLimit(btVector3(0, 0, 0));
        // A lower limit above the upper one leaves the axis free.
        c->setAngularLowerLimit(btVector3(1, 1, 1));
        c->setAngularUpperLimit(btVector3(-1, -1, -1));
        j.constraint = std::move(c);
        j.a = a;
        j.b = b;
        ApplyDrives(j);
        // The second argument switches off collisions between the two joined bodies.
        world.addConstraint(j.constraint.get(), true);
        a->body->activate(true);
        b->body->activate(true);
    }

    // The constraint's springs have no torque cap of their own: scale them so that this
    // step's spring-plus-damper torque stays within maximumForce.
    void CapDriveTorques() {
        for (auto& jp : joints) {
            JointRecord& j = *jp;
            if (!j.constraint) continue;
            bool capped = false;
            for (int i = 3; i < 6; ++i) {
                const JointDrive& d = i == 3 ? j.joint->angularXDrive_ : j.joint->angularYZDrive_;
                capped = capped || (d.maximumForce < kMaxFloat &&
                                    (d.positionSpring > 0 || d.positionDamper > 0));
            }
            if (!capped) continue;
            btGeneric6DofSpring2Constraint& c = *j.constraint;
            // Refreshes the angles and axes for the current poses, which may have changed since
            // the last solve.
            c.calculateTransforms();
            btVector3 relative = j.a->body->getAngularVelocity() - j.b->body->getAngularVelocity();
            for (int i = 3; i < 6; ++i) {
                const JointDrive& d = i == 3 ? j.joint->angularXDrive_ : j.joint->angularYZDrive_;
                // With spring 100, damper 10, an angle of 0.5 and a relative speed of 1 the torque
                // is 50 + 10 = 60. A cap of 30 gives a scale of 0.5, so spring 50 and damper 5 add
                // up to 30.
                float torque = std::abs(d.positionSpring * c.getAngle(i - 3)) +
                               std::abs(d.positionDamper * relative.dot(c.getAxis(i - 3)));
                float cap = std::max(d.maximumForce, 0.0f);
                ApplyDrive(c, i, d, torque > cap ? cap / torque : 1.0f);
            }
        }
    }

    // --- Sync ---

    void Sync(bool force) {
        // Steps force a full check; queries return at once if neither the clock nor the structure
        // has changed, which keeps many queries in a row cheap.
        if (!force && !structureDirty) {
            uint64_t now = ReadClock();
            bool untouched = now == lastClock;
            lastClock = now;
            if (untouched) return;
        }
        // A change of structure or of any layer checks every static collider; otherwise
        // only those whose transforms moved.
        const uint64_t layers = GameObject::LayerClock();
        const bool allStatic = structureDirty || layers != lastLayerClock;
        lastLayerClock = layers;
        structureDirty = false;
        // Checks may uncover rebuilds, such as a new scale, and these can touch further records,
        // so the work repeats while again is set. Four passes bound the time spent; marks that
        // remain stay for a later Sync.
        for (int pass = 0; pass < 4; ++pass) {
            again = false;
            // Colliders come before bodies, since Resolve fills the lists that BuildBody reads.
            if (collidersDirty) {
                collidersDirty = false;
                for (auto& r : colliders)
                    if (r->dirty) Resolve(*r);
            }
            for (auto& b : bodies) {
                if (b->dirty)
                    BuildBody(*b);
                else if (b->body)
                    CheckBody(*b);
            }
            if (allStatic) {
                for (auto& r : colliders)
                    if (r->object && !r->body && !r->dirty) CheckStatic(*r);
            } else {
                // Only the static colliders whose transforms moved.
                for (Transform* t : Transform::MovedWatched())
                    for (const auto& c : t->gameObject()->Components())
                        if (auto* collider = dynamic_cast<Collider*>(c.get())) {
                            ColliderRecord* r = collider->record_;
                            if (r && r->object && !r->body && !r->dirty) CheckStatic(*r);
                        }
            }
            if (!again) break;
        }
        // Cleared after the last pass, because the passes walk the same list.
        Transform::ClearMovedWatched();
        // Joints come last: their frames need the bodies built and placed.
        for (auto& j : joints)
            if (j->dirty) BuildJoint(*j);
        lastClock = ReadClock();
    }

    // --- Step ---

    void PullPoses() {
        pullOrder.clear();
        for (auto& b : bodies) {
            // Sleeping bodies have not moved and kinematic ones are led by their transforms, so
            // neither is written back.
            if (!b->body || b->dirty || b->kinematic || !b->body->isActive()) continue;
            int depth = 0;
            for (Transform* p = b->rb->transform()->Parent(); p; p = p->Parent()) ++depth;
            pullOrder.emplace_back(depth, b.get());
        }
        // Parents first, so that a nested body writes its pose under its parent's new one.
        std::sort(pullOrder.begin(), pullOrder.end(),
                  [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto& [depth, b] : pullOrder) {
            const btTransform& frame = b->body->getWorldTransform();
            Quaternion rot = Normalized(FromBt(frame.getRotation()));
            b->rb->transform()->SetPositionAndRotation(FromBt(frame.getOrigin()) - rot * b->com,
                                                       rot);
        }
        // A second loop, because writing a parent may also change the world version of its
        // children. With seen taken after the last write, the next Sync does not mistake the
        // simulation's own movement for a teleport by code.
        for (auto& [depth, b] : pullOrder) {
            b->seen = b->rb->transform()->WorldVersion();
            for (ColliderRecord* p : b->solids) p->seen = p->transform->WorldVersion();
            const btTransform& frame = b->body->getWorldTransform();
            for (ColliderRecord* p : b->triggers) {
                p->seen = p->transform->WorldVersion();
                p->object->setWorldTransform(frame * p->local);
                world.updateSingleAabb(p->object.get());
            }
        }
    }

    static size_t PartCount(const btCollisionObject* o) {
        if (o->getUserIndex() == kBodyObject)
            return static_cast<const BodyRecord*>(o->getUserPointer())->solids.size();
        return o->getUserIndex() == kNoObject ? 0 : 1;
    }
    static ColliderRecord* const* Parts(const btCollisionObject* o) {
        if (o->getUserIndex() == kBodyObject)
            return static_cast<const BodyRecord*>(o->getUserPointer())->solids.data();
        // A static or trigger record is handed out as a list of one: self holds a pointer to the
        // record, so the address of self reads as an array of record pointers.
        return &static_cast<ColliderRecord*>(o->getUserPointer())->self;
    }

    // The cheap tests come first: trigger flag, bodies, layers, bounds, and the exact shape test
    // last. Layers are checked here for the parts themselves, since the broadphase filter saw the
    // union over a body.
    void TestTriggerPair(ColliderRecord* x, ColliderRecord* y) {
        if (!x->trigger && !y->trigger) return;
        if (!x->body && !y->body) return;
        if (x->body && x->body == y->body) return;
        if (!LayerPair(x->owner->Layer(), y->owner->Layer())) return;
        const btTransform tx = PartWorld(*x), ty = PartWorld(*y);
        btVector3 xmin, xmax, ymin, ymax;
        x->shape->getAabb(tx, xmin, xmax);
        y->shape->getAabb(ty, ymin, ymax);
        if (!AabbsOverlap(xmin, xmax, ymin, ymax)) return;
        // The memo key needs the lower id first. The parts are swapped, so their transforms are
        // taken in the matching order too.
        const bool swapped = x->id > y->id;
        if (swapped) std::swap(x, y);
        const btTransform& ta = swapped ? ty : tx;
        const btTransform& tb = swapped ? tx : ty;
        // Done before MemoFor, because a rehash moves the slots and would leave the reference
        // below dangling.
        if ((memoCount + 1) * 2 > memo.size()) RehashMemo(memo.size() / 2);  // bodies of many parts
        TriggerMemo& m = MemoFor(x->id, y->id);
        // An answer holds while both shapes and both placements are unchanged, so for two resting
        // objects the exact test is skipped.
        const bool known = m.step != 0 && m.stampA == x->shapeStamp && m.stampB == y->shapeStamp &&
                           SameTransform(m.ta, ta) && SameTransform(m.tb, tb);
        if (!known) {
            if (m.step == 0) ++memoCount;
            m.a = x->id;
            m.b = y->id;
            m.stampA = x->shapeStamp;
            m.stampB = y->shapeStamp;
            m.ta = ta;
            m.tb = tb;
            m.overlap = ShapesOverlap(x->shape.get(), ta, y->shape.get(), tb);
        }
        m.step = memoStep;
        if (m.overlap) found.push_back({x, y});
    }

    static bool SameTransform(const btTransform& p, const btTransform& q) {
        // Compared without a tolerance, so the smallest move leads to a fresh test.
        const btMatrix3x3& a = p.getBasis();
        const btMatrix3x3& b = q.getBasis();
        for (int r = 0; r < 3; ++r)
            if (a[r] != b[r]) return false;
        return p.getOrigin() == q.getOrigin();
    }

    static size_t MemoSlot(uint64_t a, uint64_t b, size_t mask) {
        // Mixes both ids into one number. The mask then works as a remainder because the table
        // size is a power of two, and the shift brings high bits down to where the mask can see
        // them.
        uint64_t h = a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2));
        h ^= h >> 29;
        return static_cast<size_t>(h) & mask;
    }

    // The pair's slot: its own, or the empty one where it goes.
    TriggerMemo& MemoFor(uint64_t a, uint64_t b) {
        // Probes slot by slot and wraps at the end. The table must not be empty and must have a
        // free slot, or the search for a new pair would not end; PrepareMemo and RehashMemo see to
        // both.
        size_t slot = MemoSlot(a, b, memo.size() - 1);
        while (memo[slot].step != 0 && (memo[slot].a != a || memo[slot].b != b))
            slot = (slot + 1) & (memo.size() - 1);
        return memo[slot];
    }

    // Called before a step's tests, with room for as many new pairs.
    void PrepareMemo(size_t pairsThisStep) {
        // Counting from 1 keeps 0 free as the mark of an empty slot.
        ++memoStep;
        if (memo.empty() || (memoCount + pairsThisStep) * 2 > memo.size()) RehashMemo(pairsThisStep);
    }

    // At most half full, so that every probe ends: keeps the pairs this step and the last one
    // asked for, drops the rest, and grows only when those fill it.
    void RehashMemo(size_t room) {
        // With 256 slots, 100 live entries and room for 50, (100 + 50) * 2 = 300 is too much and
        // the table doubles to 512; with 60 live entries 220 still fits.
        size_t live = 0;
        for (const TriggerMemo& m : memo) live += m.step != 0 && m.step + 1 >= memoStep ? 1 : 0;
        size_t size = std::max<size_t>(memo.size(), 256);
        while ((live + room) * 2 > size) size *= 2;
        memoScratch.assign(size, TriggerMemo{});
        memoScratch.swap(memo);
        memoCount = 0;
        for (const TriggerMemo& m : memoScratch) {
            if (m.step == 0 || m.step + 1 < memoStep) continue;
            MemoFor(m.a, m.b) = m;
            ++memoCount;
        }
    }

    void FindTriggerPairs() {
        found.clear();
        world.updateAabbs();
        world.computeOverlappingPairs();
        btBroadphasePairArray& array =
            broadphase.getOverlappingPairCache()->getOverlappingPairArray();
        // A pair of objects may stand for several part pairs; the memo grows when it must.
        PrepareMemo(static_cast<size_t>(array.size()));
        for (int i = 0; i < array.size(); ++i) {
            auto* oa = static_cast<const btCollisionObject*>(array[i].m_pProxy0->m_clientObject);
            auto* ob = static_cast<const btCollisionObject*>(array[i].m_pProxy1->m_clientObject);
            if (oa->getUserIndex() != kTriggerObject && ob->getUserIndex() != kTriggerObject)
                continue;
            ColliderRecord* const* pa = Parts(oa);
            ColliderRecord* const* pb = Parts(ob);
            const size_t na = PartCount(oa), nb = PartCount(ob);
            // A body's solids share one object, so they are tried one by one: three solids against
            // a trigger give three tests.
            for (size_t x = 0; x < na; ++x)
                for (size_t y = 0; y < nb; ++y) TestTriggerPair(pa[x], pb[y]);
        }
        // BuildEvents merges this list with pairs, which works because both are sorted by the two
        // ids.
        std::sort(found.begin(), found.end(), [](const FoundPair& p, const FoundPair& q) {
            return p.a->id != q.a->id ? p.a->id < q.a->id : p.b->id < q.b->id;
        });
        found.erase(std::unique(found.begin(), found.end(),
                                [](const FoundPair& p, const FoundPair& q) {
                                    return p.a == q.a && p.b == q.b;
                                }),
                    found.end());
    }

    static Side MakeSide(const ColliderRecord* r) {
        return {r->handle, r->body ? r->body->handle : Ref<Rigidbody>(), r->id};
    }

    // Compares the overlaps of the last step with those of this one by walking two sorted lists
    // side by side. With (1,5) and (2,3) before and (2,3) and (2,7) now, (1,5) is over and gives
    // an Exit, (2,3) goes on with Stay, and (2,7) is new and gives Enter and Stay. Exits are
    // queued ahead of the rest.
    void BuildEvents() {
        nextPairs.clear();
        events.clear();
        size_t i = 0, j = 0;
        while (i < pairs.size() || j < found.size()) {
            // RemoveCollider has already dealt with the Exit of a dead pair. If the same two
            // overlap again, the pair counts as new and gets another Enter.
            if (i < pairs.size() && pairs[i].dead) {
                ++i;
                continue;
            }
            int order;
            if (i >= pairs.size())
                order = 1;
            else if (j >= found.size())
                order = -1;
            else {
                uint64_t a0 = pairs[i].s[0].id, a1 = pairs[i].s[1].id, b0 = found[j].a->id,
                         b1 = found[j].b->id;
                order = a0 != b0 ? (a0 < b0 ? -1 : 1) : (a1 != b1 ? (a1 < b1 ? -1 : 1) : 0);
            }
            if (order < 0) {
                if (pairs[i].entered) {
                    PendingEvent& e = events.emplace_back();
                    e.kind = kExit;
                    e.pending = pairs[i].entered;
                    e.s[0] = pairs[i].s[0];
                    e.s[1] = pairs[i].s[1];
                }
                ++i;
            } else if (order > 0) {
                PairState& p = nextPairs.emplace_back();
                p.s[0] = MakeSide(found[j].a);
                p.s[1] = MakeSide(found[j].b);
                p.fresh = true;
                ++j;
            } else {
                // entered is carried over. The bodies are taken fresh, as a collider may have come
                // under another body since the last step.
                PairState& p = nextPairs.emplace_back(pairs[i]);
                p.s[0].body = MakeSide(found[j].a).body;
                p.s[1].body = MakeSide(found[j].b).body;
                p.fresh = false;
                ++i;
                ++j;
            }
        }
        std::swap(pairs, nextPairs);
        for (size_t k = 0; k < pairs.size(); ++k) {
            for (uint8_t kind : {kEnter, kStay}) {
                if (kind == kEnter && !pairs[k].fresh) continue;
                PendingEvent& e = events.emplace_back();
                e.kind = kind;
                e.pending = 3;
                e.pair = static_cast<uint32_t>(k);
                e.s[0] = pairs[k].s[0];
                e.s[1] = pairs[k].s[1];
            }
        }
    }

    using Hook = void (Component::*)(Collider*);

    void CallReceivers(GameObject* go, Hook hook, const Ref<Collider>& other, const bool* dead) {
        // The list of components is taken beforehand, so one added by a callback does not hear
        // this event, and what a callback may have changed is checked again before each call.
        if (!go || !go->IsAlive() || !go->ActiveInHierarchy()) return;
        if (receiverDepth == receivers.size()) receivers.emplace_back();
        // Handles, not pointers: a callback may destroy the very components being walked.
        std::vector<Ref<Component>>& list = receivers[receiverDepth++];
        list.clear();
        for (const auto& c : go->Components()) list.emplace_back(c.get());
        for (const Ref<Component>& ref : list) {
            Component* c = ref.Get();
            Collider* o = other.Get();
            // Stops once the other collider is gone or an earlier listener has ended the pair.
            if (!o || (dead && *dead)) break;
            if (!c || !c->HasAwoken() || !c->IsActiveAndEnabled()) continue;
            // A failing listener is logged and the rest still hear the event. As the exception
            // does not leave the loop, receiverDepth stays balanced.
            try {
                (c->*hook)(o);
            } catch (const std::exception& e) {
                log::EngineError(std::string(typeid(*c).name()) + " trigger callback on '" +
                                 go->Name() + "' failed: " + e.what());
            } catch (...) {
                log::EngineError(std::string(typeid(*c).name()) + " trigger callback failed");
            }
        }
        list.clear();
        --receiverDepth;
    }

    void DeliverSide(uint8_t kind, const Side& self, const Side& other, const bool* dead) {
        Hook hook = kind == kEnter  ? &Component::OnTriggerEnter
                    : kind == kStay ? &Component::OnTriggerStay
                                    : &Component::OnTriggerExit;
        Collider* c = self.collider.Get();
        if (!c || !other.collider.Get()) return;
        GameObject* go = c->gameObject();
        CallReceivers(go, hook, other.collider, dead);
        Rigidbody* rb = self.body.Get();
        // The body's object is told too, unless it is the collider's own and has just been told.
        // The collider is looked up again because the first round of callbacks may have destroyed
        // it.
        if (rb && rb->gameObject() != go && self.collider.Get())
            CallReceivers(rb->gameObject(), hook, other.collider, dead);
    }

    void Deliver(PendingEvent& e) {
        for (int k = 0; k < 2; ++k) {
            const uint8_t bit = static_cast<uint8_t>(1 << k);
            if (!(e.pending & bit)) continue;
            // The bit goes before the callbacks run, so a removal from inside them does not send
            // this side the same event a second time.
            e.pending = static_cast<uint8_t>(e.pending & ~bit);
            const bool* dead = nullptr;
            if (e.kind != kExit) {
                PairState& p = pairs[e.pair];
                if (p.dead) {
                    e.pending = 0;
                    return;
                }
                // Noted before the call: if the listener switches a collider of the pair off
                // inside its Enter, this side is already owed the Exit and hears it, while a side
                // not told yet hears neither.
                if (e.kind == kEnter) p.entered = static_cast<uint8_t>(p.entered | bit);
                dead = &p.dead;
            }
            DeliverSide(e.kind, e.s[k], e.s[1 - k], dead);
        }
    }

    void Dispatch() {
        dispatching = true;
        for (size_t i = 0; i < events.size(); ++i) Deliver(events[i]);
        dispatching = false;
        events.clear();
    }

    // The order matters: joint caps need synced constraints, trigger tests need the poses the
    // simulation produced, and callbacks come last, when lists and transforms are settled.
    void Step(float dt) {
        lastStep = dt;
        Sync(true);
        CapDriveTorques();
        // With 0 sub-steps Bullet advances once by dt instead of splitting the time into fixed
        // parts.
        world.stepSimulation(dt, 0, dt);
        PullPoses();
        // Before the callbacks, so that what they move is seen by the queries they make.
        lastClock = ReadClock();
        FindTriggerPairs();
        BuildEvents();
        Dispatch();
    }

    // --- Removal with guaranteed exits ---

    void RemoveCollider(Collider* c, bool notify) {
        // Sends the Exits owed before returning, if notify is set. The pairs are marked dead and
        // the record is recycled first, so listeners see a consistent system and may remove
        // further colliders from inside their Exit.
        ColliderRecord* r = c->record_;
        if (!r) return;
        const uint64_t id = r->id;
        if (exitDepth == exitLists.size()) exitLists.emplace_back();
        std::vector<PendingEvent>& exits = exitLists[exitDepth++];
        exits.clear();
        for (PairState& p : pairs) {
            if (p.dead || (p.s[0].id != id && p.s[1].id != id)) continue;
            p.dead = true;
            if (!p.entered) continue;
            PendingEvent& e = exits.emplace_back();
            e.kind = kExit;
            e.pending = p.entered;
            e.s[0] = p.s[0];
            e.s[1] = p.s[1];
        }
        if (dispatching) {
            for (PendingEvent& e : events) {
                if (!e.pending || (e.s[0].id != id && e.s[1].id != id)) continue;
                // Enter and Stay still waiting are dropped, but an Exit in the queue is moved to
                // this list, since the collider may be gone when its turn comes.
                if (e.kind == kExit) exits.push_back(e);
                e.pending = 0;
            }
        }
        Detach(*r);
        size_t index = r->index;
        c->record_ = nullptr;
        // The last record takes the freed place, so removal does not shift the list; its index is
        // corrected to match.
        std::swap(colliders[index], colliders.back());
        colliders[index]->index = index;
        // Grown once to what the world has held, instead of doubling while a farm switches
        // its colliders off.
        if (spareColliders.size() == spareColliders.capacity())
            spareColliders.reserve(std::max(colliders.capacity(), 2 * spareColliders.size() + 8));
        spareColliders.push_back(std::move(colliders.back()));
        colliders.pop_back();
        Recycle(*spareColliders.back());
        structureDirty = true;
        if (notify)
            for (PendingEvent& e : exits) Deliver(e);
        exits.clear();
        --exitDepth;
    }

    // Back to the state of a new record, keeping what its lists have grown to.
    static void Recycle(ColliderRecord& r) {
        r.shape.reset();
        r.meshArray.reset();
        r.meshVertices.clear();
        r.meshIndices.clear();
        r.heights.clear();
        r.object.reset();
        r.collider = nullptr;
        r.transform = nullptr;
        r.owner = nullptr;
        r.handle.Reset();
        r.id = 0;
        r.index = 0;
        r.concave = false;
        r.volume = 0.0f;
        r.offset = Vector3(0.0f);
        r.scale = Vector3(1.0f);
        r.body = nullptr;
        r.solid = false;
        r.childIndex = -1;
        r.local = btTransform::getIdentity();
        r.trigger = false;
        r.layer = 0;
        r.seen = 0;
        r.dirty = true;
        r.reported = false;
        r.watched = false;
    }
    static void Recycle(BodyRecord& b) {
        b.rb = nullptr;
        b.handle.Reset();
        b.index = 0;
        b.body.reset();
        b.compound.reset();
        b.solids.clear();
        b.triggers.clear();
        b.com = Vector3(0.0f);
        b.seen = 0;
        b.layerBits = 0;
        b.dirty = true;
        b.inWorld = false;
        b.kinematic = false;
    }
    template <class R>
    static std::unique_ptr<R> NewRecord() {
        auto r = std::make_unique<R>();
        // Room for a body's usual few parts, so that a recycled record never grows.
        if constexpr (std::is_same_v<R, BodyRecord>) {
            r->solids.reserve(4);
            r->triggers.reserve(4);
        }
        return r;
    }
    template <class R>
    static std::unique_ptr<R> TakeRecord(std::vector<std::unique_ptr<R>>& spares) {
        if (spares.empty()) return NewRecord<R>();
        std::unique_ptr<R> r = std::move(spares.back());
        spares.pop_back();
        return r;
    }

    // --- Queries ---

    bool Accept(const ColliderRecord* r, LayerMask mask, bool hitTriggers) const {
        // A dirty record may belong to a body not built yet, so it is passed over. The layer is
        // read from the object and not the record, so a change counts at once.
        return r->shape && !r->dirty && mask.Contains(r->owner->Layer()) &&
               (hitTriggers || !r->trigger);
    }

    // Collects matching records into hits, first by bounds from the broadphase and then by the
    // exact test. When all is given, buffer and size are ignored; otherwise at most size entries
    // are written, so 5 hits and a size of 3 give the 3 lowest ids.
    int Overlap(const btConvexShape& shape, const btTransform& t, Collider** buffer, int size,
                std::vector<Collider*>* all, LayerMask mask, bool hitTriggers) {
        Sync(false);
        hits.clear();
        if (mask.value == 0) return 0;
        struct Callback : btBroadphaseAabbCallback {
            Impl* impl;
            const btConvexShape* shape;
            const btTransform* t;
            btVector3 qmin, qmax;
            LayerMask mask;
            bool hitTriggers;
            bool process(const btBroadphaseProxy* proxy) override {
                auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                ColliderRecord* const* parts = Parts(o);
                for (size_t i = 0, n = PartCount(o); i < n; ++i) {
                    ColliderRecord* r = parts[i];
                    if (!impl->Accept(r, mask, hitTriggers)) continue;
                    btTransform pt = PartWorld(*r);
                    btVector3 pmin, pmax;
                    r->shape->getAabb(pt, pmin, pmax);
                    if (!AabbsOverlap(qmin, qmax, pmin, pmax)) continue;
                    if (ShapesOverlap(shape, *t, r->shape.get(), pt)) impl->hits.push_back(r);
                }
                return true;
            }
        } callback;
        callback.impl = this;
        callback.shape = &shape;
        callback.t = &t;
        callback.mask = mask;
        callback.hitTriggers = hitTriggers;
        shape.getAabb(t, callback.qmin, callback.qmax);
        broadphase.aabbTest(callback.qmin, callback.qmax, callback);
        std::sort(hits.begin(), hits.end(),
                  [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
        hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
        if (all) {
            all->clear();
            for (ColliderRecord* r : hits) all->push_back(r->collider);
            return static_cast<int>(hits.size());
        }
        int n = std::min(size, static_cast<int>(hits.size()));
        for (int i = 0; i < n; ++i) buffer[i] = hits[static_cast<size_t>(i)]->collider;
        return n;
    }

    // Finds the nearest hit by walking the broadphase along the ray and testing the shapes of the
    // parts it meets. hit is written just on success, so after a false it still holds what the
    // caller put there.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 RaycastHit& hit, LayerMask mask, bool hitTriggers) {
        Sync(false);
        Vector3 dir = Normalized(direction);
        if (mask.value == 0 || !(maxDistance > 0.0f) || dir == Vector3(0.0f) || !Finite(origin) ||
            !Finite(dir))
            return false;
        // An infinite distance becomes finite here, since the end point is computed from it.
        const float length = std::min(maxDistance, Physics::kMaxRayDistance);
        const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);

        struct Closest : btCollisionWorld::RayResultCallback {
            btMatrix3x3 basis;
            ColliderRecord* current = nullptr;
            ColliderRecord* best = nullptr;
            btVector3 normal{0, 0, 0};
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& r,
                                     bool normalInWorldSpace) override {
                if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
                m_closestHitFraction = r.m_hitFraction;
                m_collisionObject = r.m_collisionObject;
                best = current;
                // The normal may come in the shape's own space, and basis then turns it into world
                // space; that is why basis is set before each shape is tested.
                normal = normalInWorldSpace ? r.m_hitNormalLocal : basis * r.m_hitNormalLocal;
                return r.m_hitFraction;
            }
        };
        struct Broad : btBroadphaseRayCallback {
            Impl* impl;
            Closest* closest;
            btTransform from, to;
            LayerMask mask;
            bool hitTriggers;
            bool process(const btBroadphaseProxy* proxy) override {
                auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
                ColliderRecord* const* parts = Parts(o);
                for (size_t i = 0, n = PartCount(o); i < n; ++i) {
                    ColliderRecord* r = parts[i];
                    if (!impl->Accept(r, mask, hitTriggers)) continue;
                    btTransform pt = PartWorld(*r);
                    closest->basis = pt.getBasis();
                    closest->current = r;
                    btCollisionWorld::rayTestSingle(from, to, o, r->shape.get(), pt, *closest);
                }
                return true;
            }
        };
        Closest closest;
        Broad broad;
        broad.impl = this;
        broad.closest = &closest;
        broad.from = btTransform(btQuaternion::getIdentity(), from);
        broad.to = btTransform(btQuaternion::getIdentity(), to);
        broad.mask = mask;
        broad.hitTriggers = hitTriggers;
        const btVector3 unit = ToBt(dir);
        // The broadphase box test multiplies by the inverse direction. For a ray straight down,
        // (0, -1, 0), the inverse is large, -1, large and the signs are 0, 1, 0; the large number
        // avoids a division by zero.
        for (int i = 0; i < 3; ++i) {
            broad.m_rayDirectionInverse[i] =
                unit[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / unit[i];
            broad.m_signs[i] = broad.m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        broad.m_lambda_max = length;
        broadphase.rayTest(from, to, broad);
        if (!closest.best) return false;
        const btScalar f = closest.m_closestHitFraction;
        hit.point = FromBt(from.lerp(to, f));
        hit.normal = Normalized(FromBt(closest.normal));
        // The fraction runs from 0 to 1 along the cut ray: 0.25 on a ray of length 100 is a
        // distance of 25.
        hit.distance = f * length;
        hit.collider = closest.best->collider;
        return true;
    }
};

// --- PhysicsSystem ---

PhysicsSystem::PhysicsSystem() {
    // Runs once per process and before the first world is made here, so that the blocks it
    // allocates and frees pass through the same pair of functions.
    static const bool counting = [] {
        btAlignedAllocSetCustom(&CountingAlloc, &CountingFree);
        return true;
    }();
    (void)counting;
    impl_ = std::make_unique<Impl>();
    currentSystem = this;
    // Components already live take part from now on.
    if (World* w = World::CurrentOrNull()) {
        // The order of components does not matter: a body added after its colliders marks them
        // dirty, and nothing is built before the first Sync.
        w->ForEachLoadedObject(false, [this](GameObject* go) {
            for (const auto& c : go->Components()) {
                if (!c->HasAwoken() || !c->IsActiveAndEnabled()) continue;
                if (auto* col = dynamic_cast<Collider*>(c.get()))
                    AddCollider(col);
                else if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
                    AddBody(rb);
                else if (auto* j = dynamic_cast<ConfigurableJoint*>(c.get()))
                    AddJoint(j);
            }
            return true;
        });
    }
}

PhysicsSystem::~PhysicsSystem() {
    if (Engine* e = Engine::CurrentOrNull()) e->RemoveSystem(this);
    impl_.reset();
    // A newer system may have taken the place of this one, and then it stays current.
    if (currentSystem == this) currentSystem = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    return currentSystem;
}

// The engine gets a plain pointer while the caller owns the system; the destructor signs it off,
// so dropping the returned pointer is enough.
std::unique_ptr<PhysicsSystem> PhysicsSystem::Install(Engine& engine) {
    auto system = std::make_unique<PhysicsSystem>();
    engine.AddSystem(system.get());
    return system;
}

void PhysicsSystem::PhysicsStep(float step) {
    if (step > 0.0f) impl_->Step(step);
}

Vector3 PhysicsSystem::Gravity() const {
    return impl_->gravity;
}

void PhysicsSystem::SetGravity(const Vector3& gravity) {
    impl_->gravity = gravity;
    impl_->world.setGravity(ToBt(gravity));
    // Dynamic bodies with gravity hold their own value and are set as well. Waking them lets
    // resting bodies react to the change.
    for (auto& b : impl_->bodies) {
        if (!b->body || b->kinematic || !b->rb->useGravity_) continue;
        b->body->setGravity(ToBt(gravity));
        b->body->activate(true);
    }
}

void PhysicsSystem::SyncTransforms() {
    impl_->Sync(false);
}

int PhysicsSystem::ColliderCount() const {
    return static_cast<int>(impl_->colliders.size());
}

uint64_t PhysicsSystem::NativeAllocationCount() {
    return nativeAllocations.load(std::memory_order_relaxed);
}

void PhysicsSystem::AddCollider(Collider* collider) {
    // Builds nothing yet: the dirty flag of the fresh record has the next Sync resolve it. A
    // second call while registered does nothing, so there cannot be two records for one collider.
    if (collider->record_) return;
    auto r = Impl::TakeRecord(impl_->spareColliders);
    r->collider = collider;
    r->transform = collider->transform();
    r->owner = collider->gameObject();
    r->handle.Reset(collider);
    r->id = collider->InstanceId();
    r->index = impl_->colliders.size();
    collider->record_ = r.get();
    impl_->colliders.push_back(std::move(r));
    impl_->collidersDirty = impl_->structureDirty = true;
}

void PhysicsSystem::RemoveCollider(Collider* collider, bool notify) {
    impl_->RemoveCollider(collider, notify);
}

void PhysicsSystem::ColliderChanged(Collider* collider) {
    if (!collider->record_) return;
    collider->record_->dirty = true;
    impl_->collidersDirty = impl_->structureDirty = true;
}

// Makes records ahead of time and gives both lists room for the total, so that moving records
// between live and spare needs no growth. With 10 live, 5 spare and a count of 5, both get room
// for 20.
void PhysicsSystem::ReserveRecords(int bodies, int colliders) {
    Impl& m = *impl_;
    auto fill = [](auto& spares, auto& live, int count) {
        if (count <= 0) return;
        using R = typename std::decay_t<decltype(spares)>::value_type::element_type;
        const size_t total = live.size() + spares.size() + static_cast<size_t>(count);
        live.reserve(total);
        spares.reserve(total);
        for (int i = 0; i < count; ++i) spares.push_back(Impl::NewRecord<R>());
    };
    fill(m.spareBodies, m.bodies, bodies);
    fill(m.spareColliders, m.colliders, colliders);
}

void PhysicsSystem::AddBody(Rigidbody* body) {
    if (body->record_) return;
    auto b = Impl::TakeRecord(impl_->spareBodies);
    b->rb = body;
    b->handle.Reset(body);
    b->index = impl_->bodies.size();
    body->record_ = b.get();
    impl_->bodies.push_back(std::move(b));
    // Colliders below may now move with this body instead of a farther one or none. Walked
    // with a list the system keeps: pooled bodies come and go all through play.
    std::vector<Transform*>& walk = impl_->walkScratch;
    walk.clear();
    walk.push_back(body->transform());
    while (!walk.empty()) {
        Transform* t = walk.back();
        walk.pop_back();
        for (const auto& c : t->gameObject()->Components())
            if (auto* collider = dynamic_cast<Collider*>(c.get()); collider && collider->record_)
                collider->record_->dirty = true;
        for (Transform* child : t->Children()) walk.push_back(child);
    }
    // A joint does not note which body it waits for, so all of them are tried again; one that
    // lacked this body can now be built.
    for (auto& j : impl_->joints) j->dirty = true;
    impl_->collidersDirty = impl_->structureDirty = true;
}

// Constraints go first, then the links to the parts, then the Bullet body. The parts stay
// registered and are marked dirty, so the next Sync ties them to a body further up or makes them
// static.
void PhysicsSystem::RemoveBody(Rigidbody* body) {
    BodyRecord* b = body->record_;
    if (!b) return;
    Impl& m = *impl_;
    if (b->body && !b->kinematic) {
        // Kept for a later return to the simulation.
        body->velocity_ = FromBt(b->body->getLinearVelocity());
        body->angularVelocity_ = FromBt(b->body->getAngularVelocity());
    }
    for (auto& j : m.joints) {
        if (j->a == b || j->b == b) m.DestroyConstraint(*j);
        j->dirty = true;
    }
    // Detach is not needed, as the compound goes away as a whole; clearing the links is enough,
    // and a trigger's own object is removed when it is resolved again.
    for (ColliderRecord* p : b->solids) {
        p->body = nullptr;
        p->solid = false;
        p->dirty = true;
    }
    for (ColliderRecord* p : b->triggers) {
        p->body = nullptr;
        p->dirty = true;
    }
    if (b->body && b->inWorld) m.world.removeRigidBody(b->body.get());
    b->body.reset();
    b->compound.reset();
    size_t index = b->index;
    body->record_ = nullptr;
    std::swap(m.bodies[index], m.bodies.back());
    m.bodies[index]->index = index;
    if (m.spareBodies.size() == m.spareBodies.capacity())
        m.spareBodies.reserve(std::max(m.bodies.capacity(), 2 * m.spareBodies.size() + 8));
    m.spareBodies.push_back(std::move(m.bodies.back()));
    m.bodies.pop_back();
    Impl::Recycle(*m.spareBodies.back());
    m.collidersDirty = m.structureDirty = true;
}

void PhysicsSystem::BodySettingsChanged(Rigidbody* body) {
    BodyRecord* b = body->record_;
    // A dirty or unbuilt body needs nothing here, since BuildBody applies the settings anyway.
    if (!b || !b->body || b->dirty) return;
    impl_->ApplySettings(*b);
    if (!b->inWorld) impl_->AddToWorld(*b);
    b->body->activate(true);
}

Vector3 PhysicsSystem::BodyVelocity(const Rigidbody* body, bool angular) const {
    // The body has to be registered, as its record is used directly. Before its first Sync there
    // is no Bullet body, and the component's own values answer.
    BodyRecord* b = body->record_;
    if (!b->body) return angular ? body->angularVelocity_ : body->velocity_;
    return FromBt(angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity());
}

void PhysicsSystem::SetBodyVelocity(Rigidbody* body, const Vector3& velocity, bool angular) {
    BodyRecord* b = body->record_;
    if (!Finite(velocity)) return;
    if (!b->body) {
        (angular ? body->angularVelocity_ : body->velocity_) = velocity;
        return;
    }
    if (b->kinematic) return;
    // Movers write their velocity every step. An unchanged write leaves a sleeping body
    // asleep, and a write to an awake body leaves its sleep to the simulation's own rule
    // (still for a while under the thresholds), so a mover holding a body at rest lets it
    // fall asleep; a changed write wakes a sleeping body.
    const btVector3 v = ToBt(velocity);
    if ((angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity()) == v) return;
    if (angular)
        b->body->setAngularVelocity(v);
    else
        b->body->setLinearVelocity(v);
    if (!b->body->isActive()) b->body->activate(true);
}

void PhysicsSystem::AddBodyForce(Rigidbody* body, const Vector3& force, ForceMode mode) {
    BodyRecord* b = body->record_;
    if (!Finite(force)) return;
    // Before the body is built, changes of velocity are added to the stored value: an impulse of
    // 10 on a mass of 2 adds 5. Force and Acceleration need a step to act over and leave it
    // unchanged.
    if (!b->body) {
        if (mode == ForceMode::VelocityChange) body->velocity_ += force;
        if (mode == ForceMode::Impulse) body->velocity_ += force / SafeMass(body->mass_);
        return;
    }
    if (b->kinematic) return;
    btRigidBody& rb = *b->body;
    switch (mode) {
        case ForceMode::Force:
            rb.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides a force by the mass, so multiplying by it first leaves the bare
            // acceleration. SafeMass is used as in ApplySettings, so the two cancel.
            rb.applyCentralForce(ToBt(force * SafeMass(body->mass_)));
            break;
        case ForceMode::Impulse:
            rb.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            rb.setLinearVelocity(rb.getLinearVelocity() + ToBt(force));
            break;
    }
    rb.activate(true);
}

void PhysicsSystem::BodyPose(const Rigidbody* body, Vector3& position, Quaternion& rotation) const {
    // Syncs first, so that a transform written by code just before is included.
    impl_->Sync(false);
    BodyRecord* b = body->record_;
    if (!b || !b->body) {
        position = body->transform()->Position();
        rotation = body->transform()->Rotation();
        return;
    }
    const btTransform& frame = b->body->getWorldTransform();
    rotation = Normalized(FromBt(frame.getRotation()));
    position = FromBt(frame.getOrigin()) - rotation * b->com;
}

void PhysicsSystem::SetBodyPose(Rigidbody* body, const Vector3& position,
                                const Quaternion& rotation, bool travel) {
    if (!Finite(position)) return;
    Quaternion rot = Normalized(rotation);
    // Earlier changes are brought in before the new pose is written, so that com and the body are
    // current.
    impl_->Sync(false);
    BodyRecord* b = body->record_;
    body->transform()->SetPositionAndRotation(position, rot);
    if (!b || !b->body) return;
    btTransform frame(ToBt(rot), ToBt(position + rot * b->com));
    b->body->setWorldTransform(frame);
    // With travel a kinematic body keeps its old pose as the start of the move, and the step
    // derives a velocity from it. In the other cases the pose is a jump.
    if (!(travel && b->kinematic)) b->body->setInterpolationWorldTransform(frame);
    if (!b->kinematic) b->body->activate(true);
    impl_->world.updateSingleAabb(b->body.get());
    // The transform and the body now agree, so CheckBody need not place it again.
    b->seen = body->transform()->WorldVersion();
}

Vector3 PhysicsSystem::BodyCenterOfMass(const Rigidbody* body) const {
    impl_->Sync(false);
    BodyRecord* b = body->record_;
    if (!b || !b->body) return body->transform()->Position();
    return FromBt(b->body->getWorldTransform().getOrigin());
}

void PhysicsSystem::SetBodySleeping(Rigidbody* body, bool sleeping) {
    BodyRecord* b = body->record_;
    if (!b->body || b->kinematic) return;
    if (sleeping) {
        // Cleared so that the body does not go on with its old speed when it is woken.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setActivationState(ISLAND_SLEEPING);
    } else {
        b->body->activate(true);
    }
}

bool PhysicsSystem::BodySleeping(const Rigidbody* body) const {
    BodyRecord* b = body->record_;
    return b->body && !b->kinematic && b->body->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsSystem::AddJoint(ConfigurableJoint* joint) {
    if (joint->record_) return;
    // A new record starts with dirty and reconnect set, so the next Sync tries to build it and
    // takes the poses of that moment as rest.
    auto j = std::make_unique<JointRecord>();
    j->joint = joint;
    j->index = impl_->joints.size();
    joint->record_ = j.get();
    impl_->joints.push_back(std::move(j));
    impl_->structureDirty = true;
}

void PhysicsSystem::RemoveJoint(ConfigurableJoint* joint) {
    JointRecord* j = joint->record_;
    if (!j) return;
    impl_->DestroyConstraint(*j);
    size_t index = j->index;
    joint->record_ = nullptr;
    auto& list = impl_->joints;
    std::swap(list[index], list.back());
    list[index]->index = index;
    list.pop_back();
}

void PhysicsSystem::JointChanged(ConfigurableJoint* joint, bool rebuild) {
    JointRecord* j = joint->record_;
    if (!j) return;
    // A rebuild is left to the next Sync, while drives go straight to a live constraint. Without
    // one nothing is lost, because BuildJoint reads the drives when it makes it.
    if (rebuild) {
        j->dirty = true;
        j->reconnect = true;
        impl_->structureDirty = true;
        return;
    }
    if (!j->constraint) return;
    Impl::ApplyDrives(*j);
    j->a->body->activate(true);
    j->b->body->activate(true);
}

bool PhysicsSystem::JointActive(const ConfigurableJoint* joint) const {
    // The sync lets pending builds finish, so a joint whose bodies were just enabled is not
    // reported by its old state.
    impl_->Sync(false);
    return joint->record_ && joint->record_->constraint;
}

bool PhysicsSystem::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                            RaycastHit& hit, LayerMask mask, bool hitTriggers) {
    return impl_->Raycast(origin, direction, maxDistance, hit, mask, hitTriggers);
}

int PhysicsSystem::OverlapSphere(const Vector3& center, float radius, Collider** buffer, int size,
                                 std::vector<Collider*>* all, LayerMask mask, bool hitTriggers) {
    // A negative, NaN or infinite radius or a centre that is not finite finds nothing. A radius of
    // 0 becomes a very small sphere and works as a point query.
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !Finite(center)) return 0;
    btSphereShape sphere(std::max(radius, 1e-6f));
    return impl_->Overlap(sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), buffer,
                          size, all, mask, hitTriggers);
}

int PhysicsSystem::OverlapCapsule(const Vector3& p0, const Vector3& p1, float radius,
                                  Collider** buffer, int size, std::vector<Collider*>* all,
                                  LayerMask mask, bool hitTriggers) {
    if (!(radius >= 0.0f) || !std::isfinite(radius) || !Finite(p0) || !Finite(p1)) return 0;
    Vector3 axis = p1 - p0;
    float length = Magnitude(axis);
    // Bullet's capsule lies along y and its length runs between the cap centres, so it is turned
    // onto the axis and set midway. (0,0,0) to (0,0,4) with radius 1 gives length 4, centre
    // (0,0,2) and a full extent of 6.
    btCapsuleShape capsule(std::max(radius, 1e-6f), length);
    // Equal points leave no direction to turn to, so the capsule stays upright and acts as a
    // sphere.
    Quaternion turn =
        length > 0.0f ? FromToRotation(Vector3(0.0f, 1.0f, 0.0f), axis) : QuatIdentity();
    btTransform t(ToBt(turn), ToBt((p0 + p1) * 0.5f));
    return impl_->Overlap(capsule, t, buffer, size, all, mask, hitTriggers);
}

}  // namespace furrow
