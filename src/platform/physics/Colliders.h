#pragma once
// Collision shapes on scene objects. A collider's pose follows its object; on an object with a
// Rigidbody the solid colliders become parts of that body, otherwise they stand still (they are
// still re-posed when game code moves the object, e.g. a sliding door).
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

class btCollisionShape;

namespace mf {

class PhysicsWorld;

class Collider : public Component {
public:
    // Offset of the shape's middle from the object's pivot, in the object's own axes.
    glm::vec3 center{0.0f};
    // Reports bodies passing through instead of blocking them.
    bool isTrigger = false;
    // Part of the level geometry the navmesh is built from (static colliders only).
    bool walkable = false;

    static void Describe(Schema<Collider>& s);

    void OnEnable() override;
    void OnDisable() override;

    // Call after changing the shape's fields (size, radius, center, isTrigger, mesh data) at run
    // time; pose and scale are picked up by themselves. A shape filled in before the physics world
    // first looks at it (right after AddComponent) needs no call.
    void Refresh();
    // Like Refresh, but only rebuilds when the packed fields differ from what the world built
    // (for writers that do not know whether they changed anything, e.g. animation tracks).
    void ShapeFieldsWritten();

    // The shape in the object's scaled space, or nullptr with the reason when it cannot be used.
    virtual std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale,
                                                        std::string& problem) const = 0;
    // Triangles of the shape in world space (curved shapes are coarse), for the navmesh.
    virtual void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const = 0;
    // The shape's own fields packed for change checks, made when the world builds the shape and
    // when its object moves or ShapeFieldsWritten is called. (Editing mesh data in place needs Refresh.)
    virtual glm::vec4 ShapeParams() const = 0;
    // True for shapes only a static object may carry.
    virtual bool StaticOnly() const { return false; }

    // World pose of the shape's middle (no scale: shapes are built scaled).
    glm::mat4 ShapeToWorld() const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    static void Describe(Schema<BoxCollider>& s);
    glm::vec4 ShapeParams() const override { return glm::vec4(size, 0.0f); }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& problem) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    static void Describe(Schema<SphereCollider>& s);
    glm::vec4 ShapeParams() const override { return glm::vec4(radius, 0, 0, 0); }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& problem) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;  // end to end, hemispheres included
    int direction = 1;    // axis of the capsule: 0 = X, 1 = Y, 2 = Z
    static void Describe(Schema<CapsuleCollider>& s);
    glm::vec4 ShapeParams() const override { return glm::vec4(radius, height, float(direction), 0); }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& problem) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
};

// A static triangle mesh: vertices in the object's space, three indices per triangle.
class MeshCollider : public Collider {
public:
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;
    static void Describe(Schema<MeshCollider>& s);
    glm::vec4 ShapeParams() const override {
        return glm::vec4(float(vertices.size()), float(indices.size()), 0, 0);
    }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale, std::string& problem) const override;
    void AppendTriangles(std::vector<glm::vec3>& vertices, std::vector<int>& indices) const override;
    bool StaticOnly() const override { return true; }
};

}  // namespace mf
