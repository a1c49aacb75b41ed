/*
 * Turns stick and buttons into a speed for PlayerMove, with sprint as the state kept between
 * frames. The order within Update matters, because a later SetSpeed overrides an earlier one:
 * sprint endings come first, then the Fire1 halt, stick release and sprinting.
 */
#include "characters/PlayerInputControllerC.h"

#include "characters/PlayerMove.h"
#include "platform/GameObject.h"
#include "platform/Input.h"

namespace mf {

void PlayerInputControllerC::Describe(Schema<PlayerInputControllerC>& s) {
    s.Field("unableToMove", &PlayerInputControllerC::unableToMove)
        .Field("mainModel", &PlayerInputControllerC::mainModel)
        .Field("walkSpeed", &PlayerInputControllerC::walkSpeed)
        .Field("sprintSpeed", &PlayerInputControllerC::sprintSpeed)
        .Field("sprint", &PlayerInputControllerC::sprint)
        .Field("WalkSound", &PlayerInputControllerC::WalkSound);
}

// PlayerMove keeps the last speed written. A Fire1 halt with the stick at 0.5 therefore lasts,
// since no branch writes again until release or a sprint.
void PlayerInputControllerC::SetSpeed(float speed) {
    if (auto* move = gameObject().GetComponent<PlayerMove>()) move->speed = speed;
}

void PlayerInputControllerC::Update() {
    const float v = Input::GetAxis("Vertical");
    if (sprint) {
        if (Input::GetButtonUp("Sprint")) {
            sprint = false;
            SetSpeed(walkSpeed);
        }
        if (sprint && (v < kStickReleased || Input::GetButtonDown("Fire1") || Input::GetKeyUp("LeftShift"))) {
            sprint = false;
            SetSpeed(walkSpeed);
        }
    }
    // Fire1 halts the player even with the joystick still pushed; letting go resumes walking.
    if (Input::GetButtonDown("Fire1")) {
        sprint = false;
        SetSpeed(0.0f);
    }
    // Pulling back also reads below the threshold, so it restores walking speed just as letting go
    // does.
    if (v < kStickReleased && !sprint) SetSpeed(walkSpeed);
    if (sprint) {
        SetSpeed(sprintSpeed);
    } else if (Input::GetButtonDown("Sprint") && v > kSprintStart) {
        sprint = true;  // the speed follows in the next frame
    }
}

}  // namespace mf
