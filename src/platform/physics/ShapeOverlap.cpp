/*
 * Tells whether two placed collision shapes meet by breaking compounds into their children and
 * measuring the gap between convex pairs. ShapesOverlap and CompoundOverlap call each other, so
 * compounds nested in compounds, or on both sides, come down to simple pairs.
 */
#include "platform/physics/ShapeOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

namespace mf {

namespace {

ShapeOverlap CompoundOverlap(const btCompoundShape& c, const btTransform& tc, const btCollisionShape& other,
                             const btTransform& to, bool compoundFirst) {
    bool unknown = false;
    // One touching child settles the answer. An Unknown child is only remembered, since a later
    // child may still give Yes. A compound without children gives No.
    for (int i = 0; i < c.getNumChildShapes(); ++i) {
        const btTransform child = tc * c.getChildTransform(i);
        const ShapeOverlap o = compoundFirst ? ShapesOverlap(*c.getChildShape(i), child, other, to)
                                             : ShapesOverlap(other, to, *c.getChildShape(i), child);
        if (o == ShapeOverlap::Yes) return o;
        if (o == ShapeOverlap::Unknown) unknown = true;
    }
    return unknown ? ShapeOverlap::Unknown : ShapeOverlap::No;
}

}  // namespace

ShapeOverlap ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                           const btTransform& tb) {
    if (a.isCompound()) return CompoundOverlap(static_cast<const btCompoundShape&>(a), ta, b, tb, true);
    if (b.isCompound()) return CompoundOverlap(static_cast<const btCompoundShape&>(b), tb, a, ta, false);
    if (!a.isConvex() || !b.isConvex()) return ShapeOverlap::Unknown;
    const auto& ca = static_cast<const btConvexShape&>(a);
    const auto& cb = static_cast<const btConvexShape&>(b);
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    // GJK needs a direction to start from, and shapes sharing an origin would give it a zero
    // vector.
    if (guess.length2() < SIMD_EPSILON) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults r;
    // The distance between the shapes' cores; their margins are the rest of them.
    if (!btGjkEpaSolver2::Distance(&ca, ta, &cb, tb, guess, r))
        return r.status == btGjkEpaSolver2::sResults::Penetrating ? ShapeOverlap::Yes : ShapeOverlap::Unknown;
    // Cores 0.07 apart with margins of 0.04 each leave -0.01, so the shapes overlap.
    return r.distance - ca.getMargin() - cb.getMargin() <= 0 ? ShapeOverlap::Yes : ShapeOverlap::No;
}

}  // namespace mf
