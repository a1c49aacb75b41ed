/*
 * Drives the basketball through a cycle of aiming, throwing and coming back. Start records the
 * resting position and runs a sequence that prepares the court and shows the throw button last. A
 * press runs ShootBall, which frees the body and schedules ThrowBall; that applies the impulses
 * and starts the miss watch in FixedUpdate. The watch ends when a volume calls Judged or when
 * Missed runs, and spawn resets everything for the next shot. inFlight_ is true only between the
 * launch and that end.
 */
#include "minigames/BasketBallThrow.h"

#include <glm/geometric.hpp>

#include "core/GameManager.h"
#include "minigames/BasketBallManager.h"
#include "minigames/LineController.h"
#include "minigames/MinigameHelpers.h"
#include "minigames/WinOrLose.h"
#include "platform/Clock.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody.h"

namespace mf {

void BasketBallThrow::Describe(Schema<BasketBallThrow>& s) {
    s.Field("ball_startp", &BasketBallThrow::ball_startp)
        .Field("target", &BasketBallThrow::target)
        .Field("targetFix", &BasketBallThrow::targetFix)
        .Field("force", &BasketBallThrow::force)
        .Field("upForce", &BasketBallThrow::upForce)
        .Field("throwButton", &BasketBallThrow::throwButton)
        .Field("Player_animation", &BasketBallThrow::Player_animation)
        .Field("lookAt", &BasketBallThrow::lookAt)
        .Field("playerCamera", &BasketBallThrow::playerCamera)
        .Field("ballCamera", &BasketBallThrow::ballCamera)
        .Field("ballCameraNo", &BasketBallThrow::ballCameraNo)
        .Operation("ShootBall", &BasketBallThrow::ShootBall)
        .Operation("ThrowBall", &BasketBallThrow::ThrowBall)
        .Operation("spawn", &BasketBallThrow::spawn)
        .Operation("CameraChange", &BasketBallThrow::CameraChange)
        .Operation("PlayerCameraOn", &BasketBallThrow::PlayerCameraOn)
        .Operation("BallCameraOff", &BasketBallThrow::BallCameraOff);
}

// The true argument is there to include inactive parents in the search.
BasketBallManager* BasketBallThrow::Manager() const {
    return gameObject().GetComponentInParent<BasketBallManager>(true);
}

void BasketBallThrow::Start() {
    // Replaces any value from the scene. spawn returns the ball to this point, and the fall test
    // measures from its height.
    ball_startp = transform().position();
    if (Button* button = throwButton.Get()) {
        // The handle reads empty once the ball is gone, so a later click reaches nobody.
        Ref<BasketBallThrow> self(this);
        button->onClick.AddListener([self] {
            BasketBallThrow* ball = self.Get();
            if (ball && !GamePaused()) ball->ShootBall();
        });
    }
    StartSequence(StartOnce());
}

Sequence BasketBallThrow::StartOnce() {
    if (GameManager* manager = GameManager::Instance.Get()) manager->ImageFade();
    // The rest of the setup waits for the fade. The button comes on last, so that a throw cannot
    // be started from it before the line and the aim are ready.
    co_await Wait(kFadeInSeconds);
    if (auto* mesh = gameObject().GetComponent<MeshRenderer>()) mesh->SetEnabled(true);
    if (BasketBallManager* manager = Manager()) {
        manager->EnableStart();
        manager->DisableStart();
        manager->LineSetUp();
    }
    SetAimRunning(true);
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->drag = kDrag;
    if (Animator* player = PlayerModelAnimator()) player->SetBool("basketball", true);
    if (Button* button = throwButton.Get()) button->gameObject().SetActive(true);
}

void BasketBallThrow::SetAimRunning(bool running) {
    GameObject* aim = target.Get();
    // The aim target moves by its animator, so disabling the animator freezes the aim where it is
    // at the moment of the shot.
    if (Animator* animator = aim ? aim->GetComponent<Animator>() : nullptr) animator->SetEnabled(running);
}

void BasketBallThrow::FaceTarget() {
    if (GameObject* fix = targetFix.Get()) {
        const glm::vec3 to = fix->transform().position() - transform().position();
        // Skips the turn when the two points are closer than about 0.0001 units (1e-8 squared),
        // where there is no usable direction to face.
        if (glm::dot(to, to) > 1e-8f) transform().LookAt(fix->transform());
    }
}

void BasketBallThrow::Update() {
    if (lookAt) FaceTarget();
}

void BasketBallThrow::FixedUpdate() {
    if (!inFlight_) return;
    const float dt = Time::fixedDeltaTime();
    flightSeconds_ += dt;
    const auto* body = gameObject().GetComponent<Rigidbody>();
    const float speed = body ? glm::length(body->velocity()) : 0.0f;
    // Only unbroken slowness counts: at a step of 0.02 s about 25 slow steps in a row reach 0.5 s,
    // and one faster step starts again from zero.
    slowSeconds_ = speed < kRestSpeed ? slowSeconds_ + dt : 0.0f;
    // The first second is left out because the ball can be slow just after the launch without
    // having come to rest.
    const bool resting = flightSeconds_ > 1.0f && slowSeconds_ >= kRestSeconds;
    // A ball that started at height 2 counts as fallen below -4.
    const bool fallen = transform().position().y < ball_startp.y - kFallDepth;
    if (flightSeconds_ >= kMissSeconds || fallen || resting) Missed();
}

void BasketBallThrow::Missed() {
    // Cleared first, so the next physics step cannot report the same miss again.
    inFlight_ = false;
    BasketBallManager* manager = Manager();
    if (!manager || manager->Finished()) return;
    std::vector<WinOrLose*> volumes;
    manager->gameObject().GetComponentsInChildren(volumes, true);
    for (WinOrLose* volume : volumes)
        if (volume->lose && !volume->win && volume->gameObject().activeInHierarchy()) {
            // The first active volume that only loses handles the miss, so a ball that never
            // touched it is treated like one that did.
            volume->Judge(gameObject());
            return;
        }
    // A court without an active miss volume still gets its next ball.
    if (GameManager* controller = GameManager::Instance.Get())
        controller->Invoke(&GameManager::ImageFade, WinOrLose::kFadeDelay);
    Invoke(&BasketBallThrow::spawn, WinOrLose::kNextBallDelay);
}

void BasketBallThrow::ShootBall() {
    Button* button = throwButton.Get();
    // A click that arrives after the button went (a second click in the same frame) is no throw.
    if (button && !button->gameObject().activeInHierarchy()) return;
    // The camera changes at the press, half a second before the ball leaves, so the throwing
    // animation is seen from the ball camera.
    CameraChange();
    // A kinematic body ignores impulses, so it has to be dynamic before ThrowBall runs.
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->isKinematic = false;
    if (BasketBallManager* manager = Manager())
        if (LineController* line = manager->line.Get()) line->SetShown(false);
    if (button) button->gameObject().SetActive(false);
    if (Animator* player = PlayerModelAnimator()) {
        player->SetBool("basketball", false);
        if (!Player_animation.empty()) player->Play(Player_animation);
    }
    SetAimRunning(false);
    // The delay gives the throwing animation time to play before the ball leaves.
    Invoke(&BasketBallThrow::ThrowBall, kThrowDelay);
}

void BasketBallThrow::ThrowBall() {
    auto* body = gameObject().GetComponent<Rigidbody>();
    if (!body) return;
    // Both impulses are in the ball's own frame, so the way FaceTarget has turned it decides where
    // the throw goes.
    body->AddRelativeImpulse({0.0f, 0.0f, force});
    body->AddRelativeImpulse({0.0f, upForce, 0.0f});
    body->useGravity = true;
    // The watch starts here and not at the press, so the delay before the throw does not count
    // towards the miss time.
    inFlight_ = true;
    flightSeconds_ = 0.0f;
    slowSeconds_ = 0.0f;
}

GameObject* BasketBallThrow::ChosenBallCamera() const {
    // The index is also a scene field and may hold anything. Negative values are caught before the
    // cast, which would turn them into huge ones; with three cameras, 0 to 2 are accepted.
    if (ballCameraNo < 0 || static_cast<std::size_t>(ballCameraNo) >= ballCamera.size()) return nullptr;
    return ballCamera[static_cast<std::size_t>(ballCameraNo)].Get();
}

void BasketBallThrow::CameraChange() {
    // No ball camera: the player camera stays on for the shot.
    if (ballCamera.empty()) return;
    if (Camera* camera = playerCamera.Get()) camera->gameObject().SetActive(false);
    // The choice is stored so that BallCameraOff later switches off the same camera.
    ballCameraNo = Random::Global().Range(0, static_cast<int>(ballCamera.size()));
    SetActiveIf(ChosenBallCamera(), true);
}

void BasketBallThrow::PlayerCameraOn() {
    if (Camera* camera = playerCamera.Get()) camera->gameObject().SetActive(true);
}

void BasketBallThrow::BallCameraOff() { SetActiveIf(ChosenBallCamera(), false); }

// Makes the ball ready for the next shot but leaves the cameras alone; PlayerCameraOn and
// BallCameraOff are separate calls.
void BasketBallThrow::spawn() {
    inFlight_ = false;
    if (auto* body = gameObject().GetComponent<Rigidbody>()) {
        // Motion is cleared before the body turns kinematic, so nothing of the last throw carries
        // into the next.
        body->SetVelocity(glm::vec3(0.0f));
        body->SetAngularVelocity(glm::vec3(0.0f));
        body->useGravity = false;
        body->isKinematic = true;
        body->drag = kDrag;
    }
    if (BasketBallManager* manager = Manager())
        if (LineController* line = manager->line.Get()) line->SetShown(true);
    lookAt = true;
    if (Animator* player = PlayerModelAnimator()) player->SetBool("basketball", true);
    transform().SetPosition(ball_startp);
    // Turns the ball only after it is back at its start, because the direction to the target
    // depends on where it stands.
    FaceTarget();
    SetAimRunning(true);
    if (Button* button = throwButton.Get()) button->gameObject().SetActive(true);
}

}  // namespace mf
