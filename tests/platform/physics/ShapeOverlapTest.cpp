// The yes/no overlap test triggers use gives the answer Bullet's full contact test gives.
#include "platform/physics/ShapeOverlap.h"

#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include <memory>

namespace mf {
namespace {

// Bullet's contact test between two objects: any contact point at or inside zero distance.
bool ContactTestOverlaps(btCollisionShape& a, const btTransform& ta, btCollisionShape& b,
                         const btTransform& tb) {
    // The world keeps pointers to the three parts before it. Locals are destroyed in reverse
    // order, so it goes first.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    // The objects are never added to the world; the pair test takes them directly, so the
    // broadphase plays no part.
    btCollisionObject oa, ob;
    oa.setCollisionShape(&a);
    oa.setWorldTransform(ta);
    ob.setCollisionShape(&b);
    ob.setWorldTransform(tb);
    struct Any : btCollisionWorld::ContactResultCallback {
        bool hit = false;
        btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                                 const btCollisionObjectWrapper*, int, int) override {
            // A reported point can still have a positive distance, which is a gap, so being called
            // is not enough for a hit.
            if (cp.getDistance() <= 0) hit = true;
            return 0;
        }
    } any;
    world.contactPairTest(&oa, &ob, any);
    return any.hit;
}

TEST(ShapeOverlap, AgreesWithTheFullContactTest) {
    // Bullet takes half extents here, so the box measures 2 x 1 x 2.
    btBoxShape box(btVector3(1, 0.5f, 1));
    btSphereShape sphere(0.5f);
    // The 1.2 is the distance between the centres of the round ends; the whole capsule is 1.2 + 2
    // * 0.3 = 1.8 tall.
    btCapsuleShape capsule(0.3f, 1.2f);
    btCompoundShape compound;
    // The compound only points to its children, which must outlive it. The same shapes also serve
    // alone in the cases below.
    compound.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 1, 0)), &sphere);
    compound.addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), 0.7f), btVector3(2, 0, 0)), &box);
    struct Case {
        const char* what;
        btCollisionShape* a;
        btCollisionShape* b;
        btVector3 offset;  // b's place, a at the origin
        float turn;        // b turned about y, radians
        bool overlaps;
    };
    // The near cases lie close to either side of contact. A sphere meets the box's face at 1 + 0.5
    // = 1.5, so 1.52 misses and 1.45 overlaps. Turned by 45 degrees the box reaches 1.414 along X,
    // and with the capsule's 0.3 the limit is 1.714, between 1.6 and 1.9.
    const Case cases[] = {
        {"sphere far from a box", &box, &sphere, {3, 0, 0}, 0, false},
        {"sphere just off a box's face", &box, &sphere, {1.52f, 0, 0}, 0, false},
        {"sphere touching into a face", &box, &sphere, {1.45f, 0, 0}, 0, true},
        {"sphere deep inside a box", &box, &sphere, {0.1f, 0, 0.2f}, 0, true},
        {"capsule standing in a box", &box, &capsule, {0.5f, 0.4f, 0}, 0.3f, true},
        {"capsule beside a turned box", &capsule, &box, {1.9f, 0, 0}, 0.7853982f, false},
        {"capsule reaching a turned box's edge", &capsule, &box, {1.6f, 0, 0}, 0.7853982f, true},
        {"capsule inside a capsule", &capsule, &capsule, {0.1f, 0.2f, 0}, 0, true},
        {"two spheres apart", &sphere, &sphere, {1.05f, 0, 0}, 0, false},
        {"two spheres overlapping", &sphere, &sphere, {0.95f, 0, 0}, 0, true},
        {"compound's far child reaching a sphere", &compound, &sphere, {3.2f, 0, 0}, 0, true},
        {"compound with no child near a sphere", &compound, &sphere, {0, -2, 3}, 0, false},
        {"sphere inside a compound's upper child", &sphere, &compound, {0, -0.9f, 0}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const btTransform ta = btTransform::getIdentity();
        const btTransform tb(btQuaternion(btVector3(0, 1, 0), c.turn), c.offset);
        // The table itself is checked against Bullet first, so a wrong entry shows up apart from a
        // wrong answer of ShapesOverlap.
        EXPECT_EQ(ContactTestOverlaps(*c.a, ta, *c.b, tb), c.overlaps);
        // Unknown fails here too: these kinds of shape have to be decided either way.
        EXPECT_EQ(ShapesOverlap(*c.a, ta, *c.b, tb), c.overlaps ? ShapeOverlap::Yes : ShapeOverlap::No);
    }
}

TEST(ShapeOverlap, TriangleMeshesAreLeftToTheContactTest) {
    btTriangleMesh mesh;
    mesh.addTriangle(btVector3(-1, 0, -1), btVector3(1, 0, -1), btVector3(0, 0, 1));
    // The shape reads its triangles from the mesh object, which therefore has to live longer.
    btBvhTriangleMeshShape ground(&mesh, true);
    btSphereShape sphere(0.5f);
    const btTransform at = btTransform::getIdentity();
    // The sphere's centre lies in the triangle, so the two do overlap, yet the answer must be
    // Unknown, whichever comes first.
    EXPECT_EQ(ShapesOverlap(ground, at, sphere, at), ShapeOverlap::Unknown);
    EXPECT_EQ(ShapesOverlap(sphere, at, ground, at), ShapeOverlap::Unknown);
}

}  // namespace
}  // namespace mf
