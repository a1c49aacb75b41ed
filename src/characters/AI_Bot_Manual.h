#pragma once
// A character that walks to its destination only while the player holds an on-screen button.
#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class Animator;
class NavMeshAgent;

class AI_Bot_Manual : public Component {
public:
    Ref<Image> actionButton;
    Ref<GameObject> actionButtonText;  // the hint shown while the button is not held
    Ref<GameObject> destination;

    static void Describe(Schema<AI_Bot_Manual>& s);

    void OnPointerDownDelegate();
    void OnPointerUpDelegate();
    bool Held() const { return held_; }

    void Start() override;
    void Update() override;

private:
    bool Walking() const;

    Ref<NavMeshAgent> agent;
    Ref<Animator> animator;
    Ref<GameObject> bot;
    bool held_ = false;
};

}  // namespace mf
