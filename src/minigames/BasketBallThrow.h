#pragma once
// The basketball: it faces the aim point while the player aims, is thrown by two impulses in its
// own frame on a real rigid body, is followed by a ball camera, and comes back for the next shot.
// A throw that no scoring volume judges counts as a miss after a while, when the ball falls below
// the court or when it comes to rest, so the game never waits for a ball that is gone.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Ui.h"

namespace mf {

class BasketBallManager;

class BasketBallThrow : public Component {
public:
    static constexpr float kThrowDelay = 0.5f;
    static constexpr float kFadeInSeconds = 1.0f;
    static constexpr float kDrag = 1.0f;
    // An unjudged throw is a miss this long after the launch...
    static constexpr float kMissSeconds = 6.0f;
    // ...or once the ball is this far below its start...
    static constexpr float kFallDepth = 6.0f;
    // ...or once it has been slower than this (m/s) for kRestSeconds, a second after the launch.
    static constexpr float kRestSpeed = 0.05f;
    static constexpr float kRestSeconds = 0.5f;

    glm::vec3 ball_startp{0.0f};
    Ref<GameObject> target;
    Ref<GameObject> targetFix;
    float force = 0.0f;
    float upForce = 0.0f;
    Ref<Button> throwButton;
    std::string Player_animation;
    bool lookAt = false;
    Ref<Camera> playerCamera;
    std::vector<Ref<GameObject>> ballCamera;
    int ballCameraNo = 0;

    static void Describe(Schema<BasketBallThrow>& s);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    void ShootBall();
    void ThrowBall();
    void spawn();
    void CameraChange();
    void PlayerCameraOn();
    void BallCameraOff();
    // A scoring volume took this throw: the miss watch stands down.
    void Judged() { inFlight_ = false; }
    bool InFlight() const { return inFlight_; }

private:
    Sequence StartOnce();
    BasketBallManager* Manager() const;
    GameObject* ChosenBallCamera() const;
    void SetAimRunning(bool running);
    void FaceTarget();
    void Missed();

    bool inFlight_ = false;
    float flightSeconds_ = 0.0f;
    float slowSeconds_ = 0.0f;
};

}  // namespace mf
