#pragma once
// A point characters walk into, used three ways. Patrol watch (teacher): counts a patrolling
// teacher's passes, shows the warning at the fourth and at the sixth stops the teacher to look
// around with its radar shown; the object lists switch once the radar is off again. Arrival (reach): the
// character walked by the held button arrives and is swapped for a seated one under a fade. Stop (neither):
// the character stops and plays an animation.
#include <string>
#include <vector>

#include "platform/Component.h"

namespace mf {

class Teacher : public Component {
public:
    static constexpr int kWarningPass = 3;  // passes counted before the one that warns
    static constexpr int kStopPass = 5;     // passes counted before the one that stops
    static constexpr float kLookSeconds = 1.0f;
    static constexpr float kRadarSeconds = 11.0f;
    static constexpr float kFadeSeconds = 1.0f;

    Ref<GameObject> bot;
    std::string actionAnimation;
    bool fixPosition = false;
    bool enableObject = false;
    std::vector<Ref<GameObject>> onObjects;
    float onTime = 1.0f;
    bool disableObject = false;
    std::vector<Ref<GameObject>> offObjects;
    float offTime = 1.0f;
    bool reach = false;
    Ref<GameObject> sittingPlayer;
    std::string sittingPlayerAnimation;
    float sittingPlayerAnimationWait = 0.0f;
    bool teacher = false;
    int teacherCount = 0;
    Ref<GameObject> alert;
    Ref<GameObject> radar;

    static void Describe(Schema<Teacher>& s);

    void CheckPointTask();
    void on();
    void off();

    void OnTriggerEnter(GameObject& other) override;

private:
    // Whether the body is one this point's mode acts on.
    bool ActsOn(GameObject& other) const;
    void SetPosition();
    void StopCharacter(GameObject& character);
    Sequence OnTeacher();
    Sequence OnReach();

    Ref<GameObject> position;
    bool reached_ = false;
};

}  // namespace mf
