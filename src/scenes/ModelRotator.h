#pragma once
// A display model outside the play: dragging across it spins it, and once let go it eases back
// to its resting pose and place.
#include <glm/vec3.hpp>

#include "platform/Component.h"
#include "platform/physics/Rigidbody.h"

namespace mf {

class ModelRotator : public Component {
public:
    static constexpr float kReturnRate = 0.5f;  // share of the way back per second of physics
    static constexpr float kPointerReach = 1000.0f;

    static void Describe(Schema<ModelRotator>& s);

    // The pointer is being dragged over the model's collider.
    void OnMouseDrag() { isDragging = true; }
    bool dragging() const { return isDragging; }

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

private:
    bool PointerOverModel() const;

    float speed = 0.0f;  // torque per unit of horizontal pointer movement
    glm::vec3 defaultRotation{0.0f};
    bool isDragging = false;
    Ref<Rigidbody> myRigidBody;
    glm::vec3 startPosition{0.0f};
};

}  // namespace mf
