#pragma once
// What the minigames do to the people and props of a scene: play a state on a character's
// animator, set an animator flag, switch a component's object on or off, play a one-shot through
// the sound manager. Every reference may be empty; an empty one is skipped.
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"

namespace mf {

class Animator;

namespace cast {

// The animator on the object itself, else the first one among its children (a character's model).
Animator* AnimatorOf(GameObject* object);
// Plays the state of that name on the character's animator; an empty name plays nothing.
void Play(GameObject* object, const std::string& state);
void SetBool(GameObject* object, std::string_view parameter, bool value);
// Switches the object a component sits on.
void SetActive(Component* component, bool active);
// Plays the clip once at volume 1 on the sound manager's source.
void PlayOnce(const AudioClip& clip);

}  // namespace cast
}  // namespace mf
