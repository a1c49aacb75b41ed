/*
 * Turns box, sphere, capsule and mesh colliders into two forms: a Bullet collision shape from
 * MakeShape, and world-space triangles from AppendTriangles. Scale goes into the dimensions or
 * vertices, while ShapeToWorld carries only rotation and translation, so both forms must apply
 * scale by the same rule to agree. MakeShape rejects unusable dimensions by returning null and
 * putting the reason in problem. AppendTriangles adds to the caller's lists and keeps what is
 * already there. Registration with the physics world follows OnEnable and OnDisable, and later
 * changes are passed on only while world_ is set.
 */
#include "platform/physics/Colliders.h"

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <sstream>

#include "platform/Engine.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace mf {
namespace {

std::string Text(const glm::vec3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Needed beside the size checks because a NaN compares false with everything: a test such as
// half.x <= 0 would let it through.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Appends a triangle facing away from inside (Recast reads the winding to find floors).
void AddFacing(std::vector<glm::vec3>& v, std::vector<int>& idx, const glm::vec3& a, const glm::vec3& b,
               const glm::vec3& c, const glm::vec3& inside) {
    // Each triangle gets three vertices of its own, so its indices are simply the next three
    // slots. With 6 vertices already in the list, it becomes 6, 7, 8.
    const int base = static_cast<int>(v.size());
    const glm::vec3 n = glm::cross(b - a, c - a);
    v.push_back(a);
    // The vector from inside to the triangle's centroid shows which way is out. If the normal of
    // a, b, c points against it, swapping b and c turns the triangle over, so callers may pass
    // corners in either order. This works only for convex hulls with inside truly within them.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) >= 0) {
        v.push_back(b);
        v.push_back(c);
    } else {
        v.push_back(c);
        v.push_back(b);
    }
    idx.insert(idx.end(), {base, base + 1, base + 2});
}

// A latitude-longitude hull around the local middle: a sphere, stretched into a capsule by
// halfLength along axis.
void AddRoundHull(const glm::mat4& pose, float radius, float halfLength, int axis, std::vector<glm::vec3>& v,
                  std::vector<int>& idx) {
    constexpr int kRings = 6, kSegments = 8;
    auto point = [&](int ring, int seg) {
        const float phi = glm::pi<float>() * static_cast<float>(ring) / kRings;  // from the +axis pole
        const float theta = glm::two_pi<float>() * static_cast<float>(seg) / kSegments;
        float along = radius * std::cos(phi);
        // Pushing the two halves apart leaves the caps round and stretches the one band between
        // them into the capsule's straight wall. With radius 0.5 and halfLength 1 the poles lie at
        // +1.5 and -1.5; with halfLength 0 the hull stays a sphere.
        along += along >= 0 ? halfLength : -halfLength;
        const float across = radius * std::sin(phi);
        glm::vec3 local;
        local[axis] = along;
        // The two remaining axes follow in cyclic order, so one formula serves all three
        // directions. For axis 1 (Y) they are Z and X.
        local[(axis + 1) % 3] = across * std::cos(theta);
        local[(axis + 2) % 3] = across * std::sin(theta);
        return glm::vec3(pose * glm::vec4(local, 1.0f));
    };
    const glm::vec3 middle(pose[3]);
    for (int r = 0; r < kRings; ++r)
        for (int s = 0; s < kSegments; ++s) {
            const glm::vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1),
                            d = point(r, s + 1);
            // At a pole a whole ring shrinks to one point. In the first band a and d coincide, in
            // the last b and c do, so the triangle holding both is skipped. That leaves 8 + 4 * 16
            // + 8 = 80 triangles.
            if (r > 0) AddFacing(v, idx, a, b, d, middle);
            if (r < kRings - 1) AddFacing(v, idx, b, c, d, middle);
        }
}

// A mesh shape that owns the triangles Bullet reads in place. The storage base is built first.
struct MeshStorage {
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    // Base order matters here: MeshStorage must be complete before btBvhTriangleMeshShape reads
    // array to build its tree, and it is destroyed after that base. Listing the bases the other
    // way round would hand Bullet an array not yet constructed.
    OwnedMeshShape(MeshStorage&& data)
        : MeshStorage(Prepare(std::move(data))), btBvhTriangleMeshShape(&array, true) {}

private:
    static MeshStorage&& Prepare(MeshStorage&& d) {
        btIndexedMesh mesh;
        mesh.m_numTriangles = static_cast<int>(d.indices.size() / 3);
        mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(d.indices.data());
        mesh.m_triangleIndexStride = 3 * sizeof(int);
        mesh.m_numVertices = static_cast<int>(d.vertices.size() / 3);
        mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(d.vertices.data());
        mesh.m_vertexStride = 3 * sizeof(btScalar);
        // The mesh record holds raw pointers into d's vectors. They survive the move into the base
        // because moving a vector hands over its heap buffer; copying the vectors or resizing them
        // afterwards would leave the pointers dangling.
        d.array.addIndexedMesh(mesh, PHY_INTEGER);
        return std::move(d);
    }
};

}  // namespace

void Collider::Describe(Schema<Collider>& s) {
    s.Field("center", &Collider::center)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("walkable", &Collider::walkable)
        .Operation("Refresh", &Collider::Refresh);
}

void Collider::OnEnable() {
    // Without an owning engine nothing is registered. The other notifications test world_ first,
    // so they do nothing for a collider that has no world.
    if (Engine* engine = gameObject().OwnerEngine()) Physics::Of(*engine).AddCollider(*this);
}

void Collider::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider::Refresh() {
    if (world_) world_->RefreshCollider(*this);
}

void Collider::ShapeFieldsWritten() {
    if (world_) world_->ShapeFieldsWritten(*this);
}

glm::mat4 Collider::ShapeToWorld() const {
    const Transform& t = transform();
    // The centre offset is multiplied by the scale here because the matrix itself has none. A
    // centre of (0, 1, 0) at scale 2 lies 2 units along the object's own up axis. The scale keeps
    // its sign here, so a negative one mirrors the offset.
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) *
           glm::translate(glm::mat4(1.0f), center * t.lossyScale());
}

// --- Box ---------------------------------------------------------------------------------------
void BoxCollider::Describe(Schema<BoxCollider>& s) { s.Base<Collider>().Field("size", &BoxCollider::size); }

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale, std::string& problem) const {
    // Bullet boxes take half extents. The sign of the scale is dropped, but a negative size stays
    // negative and is refused below.
    const glm::vec3 half = 0.5f * size * glm::abs(scale);
    if (!Finite(half) || half.x <= 0 || half.y <= 0 || half.z <= 0) {
        problem = "size " + Text(size) + " at scale " + Text(scale) + " has no volume";
        return nullptr;
    }
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // Bullet's margin sits inside the box; thin boxes need a thinner one.
    box->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

void BoxCollider::AppendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const {
    const glm::mat4 pose = ShapeToWorld();
    const glm::vec3 half = 0.5f * size * glm::abs(transform().lossyScale());
    // The three low bits of i choose the sign on x, y and z: corner 5 (binary 101) is +x, -y, +z.
    auto corner = [&](int i) {
        const glm::vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                              (i & 4) ? half.z : -half.z);
        return glm::vec3(pose * glm::vec4(local, 1.0f));
    };
    const glm::vec3 middle(pose[3]);
    // Corners run around the edge of each face, so the split along f[0] to f[2] gives two
    // triangles that cover it without overlap. Their winding need not be consistent, since
    // AddFacing settles it.
    static const int kFaces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                     {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (auto& f : kFaces) {
        AddFacing(v, idx, corner(f[0]), corner(f[1]), corner(f[2]), middle);
        AddFacing(v, idx, corner(f[0]), corner(f[2]), corner(f[3]), middle);
    }
}

// --- Sphere ------------------------------------------------------------------------------------
void SphereCollider::Describe(Schema<SphereCollider>& s) {
    s.Base<Collider>().Field("radius", &SphereCollider::radius);
}

static float MaxAbs(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale,
                                                            std::string& problem) const {
    // A sphere cannot become an ellipsoid, so the largest axis scale wins: radius 0.5 at scale (1,
    // 2, 1) gives 1.
    const float r = radius * MaxAbs(scale);
    if (!std::isfinite(r) || r <= 0) {
        problem = "radius " + std::to_string(radius) + " at scale " + Text(scale) + " has no volume";
        return nullptr;
    }
    return std::make_unique<btSphereShape>(r);
}

void SphereCollider::AppendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const {
    AddRoundHull(ShapeToWorld(), radius * MaxAbs(transform().lossyScale()), 0.0f, 1, v, idx);
}

// --- Capsule -----------------------------------------------------------------------------------
void CapsuleCollider::Describe(Schema<CapsuleCollider>& s) {
    s.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

namespace {
struct CapsuleSize {
    float radius, halfLength;
    int axis;
};
CapsuleSize ScaledCapsule(const CapsuleCollider& c, const glm::vec3& scale) {
    // MakeShape refuses a direction outside 0 to 2 before it gets here, but AppendTriangles does
    // not, so the clamp keeps the indexing below in range.
    const int axis = std::clamp(c.direction, 0, 2);
    const glm::vec3 s = glm::abs(scale);
    const float r = c.radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float h = c.height * s[axis];
    // halfLength runs from the middle to a cap's centre. Radius 0.5 and height 2 along Y at scale
    // (1, 2, 3) give radius 1.5, scaled height 4 and halfLength 0.5. A height below twice the
    // radius gives 0, which is a sphere.
    return {r, std::max(0.0f, 0.5f * h - r), axis};
}
}  // namespace

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale,
                                                             std::string& problem) const {
    if (direction < 0 || direction > 2) {
        problem = "direction " + std::to_string(direction) + " is not 0 (X), 1 (Y) or 2 (Z)";
        return nullptr;
    }
    const CapsuleSize c = ScaledCapsule(*this, scale);
    // The height field is tested itself because ScaledCapsule clamps halfLength at 0, which would
    // hide a zero or negative height.
    if (!std::isfinite(c.radius) || !std::isfinite(c.halfLength) || c.radius <= 0 || height <= 0) {
        problem = "radius " + std::to_string(radius) + " and height " + std::to_string(height) +
                  " at scale " + Text(scale) + " have no volume";
        return nullptr;
    }
    // Bullet measures a capsule between the cap centres, not end to end: radius 0.5 and height 2
    // at scale 1 pass a length of 1.
    const float length = 2.0f * c.halfLength;
    switch (c.axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(c.radius, length);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(c.radius, length);
        default:
            return std::make_unique<btCapsuleShape>(c.radius, length);
    }
}

void CapsuleCollider::AppendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const {
    const CapsuleSize c = ScaledCapsule(*this, transform().lossyScale());
    AddRoundHull(ShapeToWorld(), c.radius, c.halfLength, c.axis, v, idx);
}

// --- Mesh --------------------------------------------------------------------------------------
void MeshCollider::Describe(Schema<MeshCollider>& s) {
    s.Base<Collider>().Field("vertices", &MeshCollider::vertices).Field("indices", &MeshCollider::indices);
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale,
                                                          std::string& problem) const {
    if (vertices.empty() || indices.empty()) {
        problem = "the mesh is empty (" + std::to_string(vertices.size()) + " vertices, " +
                  std::to_string(indices.size()) + " indices)";
        return nullptr;
    }
    if (indices.size() % 3 != 0) {
        problem = std::to_string(indices.size()) + " indices do not make whole triangles";
        return nullptr;
    }
    // Must come before the area loop, which uses these indices to read vertices without a check of
    // its own.
    for (int i : indices)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) {
            problem = "index " + std::to_string(i) + " is outside the " + std::to_string(vertices.size()) +
                      " vertices";
            return nullptr;
        }
    MeshStorage data;
    data.vertices.reserve(vertices.size() * 3);
    for (const glm::vec3& p : vertices) {
        const glm::vec3 q = p * scale;
        if (!Finite(q)) {
            problem = "a vertex is not a finite number";
            return nullptr;
        }
        data.vertices.insert(data.vertices.end(), {q.x, q.y, q.z});
    }
    float area = 0;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const glm::vec3 a = vertices[indices[t]] * scale, b = vertices[indices[t + 1]] * scale,
                        c = vertices[indices[t + 2]] * scale;
        // The cross product's length is twice the triangle's area, so the sum is doubled too.
        // Single flat triangles are accepted as long as the whole mesh has some area.
        area += glm::length(glm::cross(b - a, c - a));
    }
    // Written as a negated test so that a NaN sum is refused as well.
    if (!(area > 1e-12f)) {
        problem = "every triangle of the mesh has zero area";
        return nullptr;
    }
    // The shape gets its own copy, so later edits to the component's lists do not reach it until a
    // new shape is made.
    data.indices = indices;
    return std::make_unique<OwnedMeshShape>(std::move(data));
}

void MeshCollider::AppendTriangles(std::vector<glm::vec3>& v, std::vector<int>& idx) const {
    // Both checks run before anything is appended, so a bad mesh leaves the caller's lists
    // untouched.
    if (indices.size() % 3 != 0) return;
    for (int i : indices)
        if (i < 0 || static_cast<std::size_t>(i) >= vertices.size()) return;
    const glm::mat4 pose = ShapeToWorld();
    const glm::vec3 scale = transform().lossyScale();
    const int base = static_cast<int>(v.size());
    for (const glm::vec3& p : vertices) v.push_back(glm::vec3(pose * glm::vec4(p * scale, 1.0f)));
    // Indices are shifted past the vertices that were already in v. Vertices stay shared and the
    // winding is that of the index list, as AddFacing is not used here.
    for (int i : indices) idx.push_back(base + i);
}

}  // namespace mf
