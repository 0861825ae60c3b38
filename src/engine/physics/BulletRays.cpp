// Ray casts onto the shapes colliders are made of, hit exactly.
//
// Bullet's own ray test meets a convex shape by an iterative convex cast that stops
// within a tolerance of the surface: on a large box or ball the hit lands up to
// millimetres before or behind the face, which puts a bullet hole beside the wall and
// can let a farther collider win over a nearer one. Boxes, spheres and capsules have
// closed-form hits, so those are ours; everything else (terrain) goes to Bullet's
// single-object test as before, through the same broadphase walk Bullet uses.

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <cmath>
#include <limits>

#include "engine/physics/BulletScene.h"

namespace engine::physics_detail {

namespace {

// Worked in doubles: a float ray 50 m long rounds its hit to about 4 micrometres.
struct Vec3d {
    double x, y, z;
    double operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    double& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
};

Vec3d toLocal(const btMatrix3x3& basis, const btVector3& v) {
    // The basis is a rotation, so its inverse is its transpose.
    Vec3d out{};
    for (int r = 0; r < 3; ++r)
        out[r] =
            double(basis[0][r]) * v.x() + double(basis[1][r]) * v.y() + double(basis[2][r]) * v.z();
    return out;
}

btVector3 toWorld(const btMatrix3x3& basis, const Vec3d& n) {
    return basis * btVector3(btScalar(n.x), btScalar(n.y), btScalar(n.z));
}

double dot(const Vec3d& a, const Vec3d& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

struct RayHit {
    double fraction = std::numeric_limits<double>::infinity();
    Vec3d normal{};  // local, unit
};

// Where p + t d (t >= 0) first enters the ball of radius r around c; a ray that starts
// inside does not hit it (as Bullet has it for every convex shape).
bool enterBall(const Vec3d& p, const Vec3d& d, const Vec3d& c, double r, RayHit& hit) {
    const Vec3d m{p.x - c.x, p.y - c.y, p.z - c.z};
    const double a = dot(d, d), b = dot(m, d), k = dot(m, m) - r * r;
    if (k < 0 || a == 0) return false;
    const double disc = b * b - a * k;
    if (disc < 0 || b > 0) return false;
    const double t = (-b - std::sqrt(disc)) / a;
    if (!(t < hit.fraction)) return false;
    hit.fraction = t;
    hit.normal = {(m.x + t * d.x) / r, (m.y + t * d.y) / r, (m.z + t * d.z) / r};
    return true;
}

bool enterBox(const Vec3d& p, const Vec3d& d, const btVector3& half, RayHit& hit) {
    double enter = -std::numeric_limits<double>::infinity();
    double leave = std::numeric_limits<double>::infinity();
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        const double h = half[a];
        if (d[a] == 0) {
            if (p[a] < -h || p[a] > h) return false;
            continue;
        }
        const double t1 = (-h - p[a]) / d[a], t2 = (h - p[a]) / d[a];
        const double nearT = std::min(t1, t2), farT = std::max(t1, t2);
        if (nearT > enter) {
            enter = nearT;
            axis = a;
        }
        leave = std::min(leave, farT);
    }
    if (axis < 0 || enter > leave || enter < 0 || !(enter < hit.fraction)) return false;
    hit.fraction = enter;
    hit.normal = {};
    hit.normal[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

// A capsule is a side (the round wall between its caps) and two balls: the ray enters
// it where it first enters any of them.
bool enterCapsule(const Vec3d& p, const Vec3d& d, int up, double r, double half, RayHit& hit) {
    // Starting inside misses, as for the other shapes.
    const double along = std::clamp(p[up], -half, half);
    Vec3d toAxis = p;
    toAxis[up] -= along;
    if (dot(toAxis, toAxis) < r * r) return false;
    bool any = false;
    Vec3d cap{};
    for (double end : {-half, half}) {
        cap[up] = end;
        any |= enterBall(p, d, cap, r, hit);
    }
    Vec3d pf = p, df = d;  // across the axis
    pf[up] = 0;
    df[up] = 0;
    const double a = dot(df, df), b = dot(pf, df), k = dot(pf, pf) - r * r;
    const double disc = b * b - a * k;
    if (a > 0 && disc >= 0 && b <= 0) {
        const double t = (-b - std::sqrt(disc)) / a;
        const double at = p[up] + t * d[up];
        if (t >= 0 && t < hit.fraction && at >= -half && at <= half) {
            hit.fraction = t;
            hit.normal = {(pf.x + t * df.x) / r, (pf.y + t * df.y) / r, (pf.z + t * df.z) / r};
            any = true;
        }
    }
    return any;
}

enum class ShapeRay { Hit, Miss, NotOurs };

// The segment from..to (world) against one placed shape; the fraction is along it.
ShapeRay rayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normalWorld) {
    const btMatrix3x3& basis = pose.getBasis();
    const Vec3d p = toLocal(basis, from - pose.getOrigin());
    const Vec3d d = toLocal(basis, to - from);
    RayHit hit;
    bool found = false;
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            found = enterBox(p, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(),
                             hit);
            break;
        case SPHERE_SHAPE_PROXYTYPE:
            found = enterBall(p, d, {0, 0, 0}, static_cast<const btSphereShape&>(shape).getRadius(),
                              hit);
            break;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            found = enterCapsule(p, d, c.getUpAxis(), c.getRadius(), c.getHalfHeight(), hit);
            break;
        }
        default:
            return ShapeRay::NotOurs;
    }
    if (!found || hit.fraction > 1) return ShapeRay::Miss;
    fraction = btScalar(hit.fraction);
    normalWorld = toWorld(basis, hit.normal);
    return ShapeRay::Hit;
}

bool ours(const btCollisionShape& shape) {
    const int type = shape.getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE ||
           type == CAPSULE_SHAPE_PROXYTYPE;
}

// The broadphase walk of btCollisionWorld::rayTest, with our test in place of Bullet's
// for the shapes above, whole objects or a body's compound of them.
class RayWalk final : public btBroadphaseRayCallback {
public:
    RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : from_(from), to_(to), result_(result) {
        fromPose_.setIdentity();
        fromPose_.setOrigin(from);
        toPose_.setIdentity();
        toPose_.setOrigin(to);
        const btVector3 dir = (to - from).normalized();
        for (int a = 0; a < 3; ++a) {
            m_rayDirectionInverse[a] = dir[a] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[a];
            m_signs[a] = m_rayDirectionInverse[a] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (result_.m_closestHitFraction == 0) return false;
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!result_.needsCollision(o->getBroadphaseHandle())) return true;
        const btCollisionShape& shape = *o->getCollisionShape();
        if (ours(shape)) {
            report(o, shape, o->getWorldTransform(), -1);
        } else if (!compound(o, shape)) {
            btCollisionWorld::rayTestSingle(fromPose_, toPose_, o, &shape, o->getWorldTransform(),
                                            result_);
        }
        return true;
    }

private:
    // False when a child is not one of ours: Bullet then takes the whole object.
    bool compound(btCollisionObject* o, const btCollisionShape& shape) {
        if (shape.getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
        const auto& c = static_cast<const btCompoundShape&>(shape);
        for (int i = 0; i < c.getNumChildShapes(); ++i)
            if (!ours(*c.getChildShape(i))) return false;
        for (int i = 0; i < c.getNumChildShapes(); ++i)
            report(o, *c.getChildShape(i), o->getWorldTransform() * c.getChildTransform(i), i);
        return true;
    }

    void report(const btCollisionObject* o, const btCollisionShape& shape, const btTransform& pose,
                int child) {
        btScalar fraction = 0;
        btVector3 normal;
        if (rayShape(shape, pose, from_, to_, fraction, normal) != ShapeRay::Hit) return;
        if (fraction >= result_.m_closestHitFraction) return;
        // As Bullet reports a compound's child: its index where a triangle's would be.
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = child;
        btCollisionWorld::LocalRayResult r(o, child >= 0 ? &info : nullptr, normal, fraction);
        result_.addSingleResult(r, true);
    }

    btVector3 from_, to_;
    btTransform fromPose_, toPose_;
    btCollisionWorld::RayResultCallback& result_;
};

}  // namespace

void BulletScene::castRay(const btVector3& from, const btVector3& to,
                          btCollisionWorld::RayResultCallback& result) const {
    RayWalk walk(from, to, result);
    broadphase_->rayTest(from, to, walk);
}

}  // namespace engine::physics_detail
