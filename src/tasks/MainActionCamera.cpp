/*
 * Moves the main camera to a task's pose and back. OnActionCamera stores the current pose, turns
 * the follow camera off and starts the glide out; OffActionCamera starts the glide home. Each
 * glide lasts cameraWait seconds and then raises a flag that the task polls, so endPoint and
 * cameraWait must be set before the start. Both glides count in elapsedTime, so each start stops
 * running sequences and zeroes it.
 */
#include "tasks/MainActionCamera.h"

#include "platform/Clock.h"
#include "platform/Interpolation.h"
#include "scenes/MainCamera.h"

namespace mf {

void MainActionCamera::Describe(Schema<MainActionCamera>& s) {
    s.Field("cameraWait", &MainActionCamera::cameraWait)
        .Field("endPoint", &MainActionCamera::endPoint)
        .Field("reach", &MainActionCamera::reach)
        .Field("reachBack", &MainActionCamera::reachBack)
        .Field("startPoint", &MainActionCamera::startPoint)
        .Operation("OnActionCamera", &MainActionCamera::OnActionCamera)
        .Operation("OffActionCamera", &MainActionCamera::OffActionCamera);
}

void MainActionCamera::Awake() { Instance = this; }

void MainActionCamera::SetFollowCamera(bool on) {
    if (auto* follow = gameObject().GetComponent<MainCamera>()) follow->SetEnabled(on);
}

void MainActionCamera::OnActionCamera() {
    Transform& self = transform();
    startPosition_ = self.position();
    startRotation_ = self.rotation();
    if (GameObject* bookmark = startPoint.Get()) {
        bookmark->transform().SetPosition(startPosition_);
        bookmark->transform().SetRotation(startRotation_);
    }
    SetEnabled(true);
    SetFollowCamera(false);
    // A second start while a glide runs takes over from it instead of fighting it.
    StopAllSequences();
    elapsedTime = 0.0f;
    StartSequence(ActionCameraMove());
}

void MainActionCamera::OffActionCamera() {
    StopAllSequences();
    elapsedTime = 0.0f;
    StartSequence(ActionCameraMoveBack());
}

void MainActionCamera::StepToward(const glm::vec3& position, const glm::quat& rotation) {
    const float t = Clamp01(Time::deltaTime() / kGlideSeconds);
    Transform& self = transform();
    self.SetPosition(Lerp(self.position(), position, t));
    self.SetRotation(Lerp(self.rotation(), rotation, t));
}

Sequence MainActionCamera::ActionCameraMove() {
    // The glide ends by time, not by arrival: with cameraWait 1.5 and short frames, about 14% of
    // the way is still left when reach is set.
    while (elapsedTime < cameraWait) {
        // A task that lost its pose keeps the camera where it is until the time is up.
        if (GameObject* target = endPoint.Get())
            StepToward(target->transform().position(), target->transform().rotation());
        elapsedTime += Time::deltaTime();
        co_await EndOfFrame();
    }
    reach = true;
}

Sequence MainActionCamera::ActionCameraMoveBack() {
    // This pause does not count toward elapsedTime, so the return takes 1 second plus cameraWait.
    co_await Wait(kBackDelay);
    while (elapsedTime < cameraWait) {
        StepToward(startPosition_, startRotation_);
        elapsedTime += Time::deltaTime();
        co_await EndOfFrame();
    }
    reachBack = true;
    // The follow camera takes over from wherever the timed glide has got to.
    SetFollowCamera(true);
    SetEnabled(false);
}

}  // namespace mf
