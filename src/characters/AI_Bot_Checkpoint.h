#pragma once
// An action point on a character's route: the character that walks in stops and plays its
// action (an animation with a fall and standing up, a push, objects switched, or picking up a
// glass, eating, picking up a book); then the route's walker goes on to its next waypoint.
// It acts once, for the first character tagged "AI_Bot" or "AI_Bot_Player".
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"

namespace mf {

class AI_Bot;
class Animator;
class Camera;
class ParticleSystem;
class Rigidbody;

class AI_Bot_Checkpoint : public Component {
public:
    static constexpr float kAdvanceDelay = 1.0f;
    static constexpr float kStandUpDelay = 2.0f;
    static constexpr float kReachDelay = 1.0f;    // before a routine's item moves to the hand
    static constexpr float kEaseSeconds = 0.75f;  // a carried item closes dt / this of its gap a frame
    static constexpr float kSprayDelay = 0.1f;
    static constexpr float kSpraySeconds = 0.6f;
    static constexpr float kPainPause = 0.5f;
    static constexpr float kPainSeconds = 1.0f;
    static constexpr float kWaterAfterRun = 1.5f;

    Ref<GameObject> nextCheckpoint;
    std::string actionAnimation;  // state the character plays here
    Ref<GameObject> bot;          // the character that walked in
    bool collide = false;
    Ref<Rigidbody> rb;
    float a = 0.0f, b = 0.0f, c = 0.0f;  // the push is (a, b, b)
    bool stop = false;
    bool eat = false;
    bool run = false;
    Ref<GameObject> runTarget;
    Ref<Camera> middleSceneCamera;
    bool fall = false;
    AudioClip fallSound;
    bool walker = false;
    Ref<GameObject> walkerObject;
    std::string walking, stand, running;  // animator controllers given to the walker
    std::string standUp;
    bool enableObject = false;
    std::vector<Ref<GameObject>> onObjects;
    float onTime = 1.0f;
    bool disableObject = false;
    std::vector<Ref<GameObject>> offObjects;
    float offTime = 1.0f;
    bool glassPick = false;
    float animWait = 0.0f;
    Ref<GameObject> glass;
    Ref<GameObject> glassPositionPick;
    float itemWait = 0.0f;
    Ref<ParticleSystem> water;
    bool book = false;
    Ref<GameObject> bookObject;
    Ref<GameObject> bookPositionPick;
    float bookWait = 0.0f;
    std::string bookAnimation;
    AudioClip bookSound;

    static void Describe(Schema<AI_Bot_Checkpoint>& s);

    void CheckPointTask();
    void wait_for_animation();
    void next_waypoint();
    void on();
    void off();

    void Start() override;
    void OnTriggerEnter(GameObject& other) override;

private:
    void OnAnimation();
    void AIBotOff();
    void AgentOff();
    // The route advanced by this point: the walker's own, else the walker created last.
    AI_Bot* RouteWalker() const;
    Animator* BotAnimator() const;
    Animator* WalkerAnimator() const;
    void GiveWalkerController(const std::string& controller) const;
    void Push();
    // Eases the item into the hand for the routine's carrying time (shared by every routine).
    Sequence Carry(Ref<GameObject> item, Ref<GameObject> hand, float seconds);
    void SetWater(bool on);
    Sequence OnGlassPick();
    Sequence OnEat();
    Sequence OnBook();
    void RunOff();

    float elapsedTime = 0.0f;
    bool acted_ = false;
};

}  // namespace mf
