#pragma once
// The one-shot sounds of the play: steps, picking up, putting down, pouring, doors, crouching
// and the action button. Tasks name the sound; it plays once through the sound manager at its
// own level, silent while sound effects are switched off.
#include <string_view>

namespace mf {

enum class TaskSound { Footstep, Pick, PutDown, Pour, Door, Crouch, Action };

// The generated clip a sound plays ("footstep", "pick", …) and its level.
std::string_view TaskSoundClip(TaskSound sound);
float TaskSoundVolume(TaskSound sound);

// Plays the sound once; nothing without a sound manager.
void PlayTaskSound(TaskSound sound);

}  // namespace mf
