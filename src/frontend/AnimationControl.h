#pragma once
// Puts a character's animator into its standing pose when the scene starts.
#include "platform/Component.h"

namespace mf {

class AnimationControl : public Component {
public:
    Ref<GameObject> player;  // the character whose animator stands
    bool stand = false;

    static void Describe(Schema<AnimationControl>& s);

    void Start() override;
};

}  // namespace mf
