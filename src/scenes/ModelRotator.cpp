/*
 * Update decides whether a drag is going on and FixedUpdate acts on it. A drag starts when the
 * button is held over the model and lasts until release, even if the pointer slides off. Meanwhile
 * horizontal movement becomes torque on the rigid body; otherwise the model is eased towards
 * defaultRotation and the position recorded in Start.
 */
#include "scenes/ModelRotator.h"

#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Interpolation.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"

namespace mf {

void ModelRotator::Describe(Schema<ModelRotator>& s) {
    s.Field("speed", &ModelRotator::speed).Field("defaultRotation", &ModelRotator::defaultRotation);
}

void ModelRotator::Start() {
    startPosition = transform().position();
    myRigidBody = gameObject().GetComponent<Rigidbody>();
}

bool ModelRotator::PointerOverModel() const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    if (!Physics::Linecast(ray.origin, ray.origin + ray.direction * kPointerReach, hit)) return false;
    // The collider that was hit may belong to a child object, so the parents are climbed until
    // this object or the root is reached.
    for (const GameObject* o = hit.gameObject; o; o = o->Parent())
        if (o == &gameObject()) return true;
    return false;
}

void ModelRotator::Update() {
    if (Input::GetMouseButtonUp(0)) {
        isDragging = false;
    } else if (!isDragging && Input::GetMouseButton(0) && PointerOverModel()) {
        OnMouseDrag();
    }
}

void ModelRotator::FixedUpdate() {
    const float step = Time::fixedDeltaTime();
    if (isDragging) {
        if (Rigidbody* body = myRigidBody.Get())
            body->AddTorque(glm::vec3(0.0f, -1.0f, 0.0f) * (Input::GetAxis("Mouse X") * speed * step));
        // Easing is skipped during a drag, as it would pull against the torque.
        return;
    }
    // Plain numbers on purpose: a model at 350 degrees swings back through 180 to reach 0.
    const float t = step * kReturnRate;
    // Each step covers a share of the remaining gap: a 0.02 s step gives t = 0.01, so the return
    // slows as it nears rest.
    transform().SetEulerAngles(Lerp(transform().eulerAngles(), defaultRotation, t));
    transform().SetPosition(Lerp(transform().position(), startPosition, t));
}

}  // namespace mf
