/*
 * Looks up a clip name and level for each task sound in one table and plays the clip through the
 * sound manager. The effects setting is read at each call, so a change applies from the next sound
 * on.
 */
#include "audio/TaskSounds.h"

#include <string>

#include "audio/MusicSetting.h"
#include "audio/SoundManager.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioClip.h"

namespace mf {
namespace {

struct Row {
    TaskSound sound;
    const char* clip;
    float volume;
};
// Levels under the music's (0.6): the steps quietest, the task moments a little above them.
constexpr Row kSounds[] = {
    {TaskSound::Footstep, "footstep", 0.35f}, {TaskSound::Pick, "pick", 0.6f},
    {TaskSound::PutDown, "put_down", 0.6f},   {TaskSound::Pour, "pour", 0.55f},
    {TaskSound::Door, "door", 0.6f},          {TaskSound::Crouch, "crouch", 0.5f},
    {TaskSound::Action, "action", 0.5f},
};

const Row& Find(TaskSound sound) {
    for (const Row& row : kSounds)
        if (row.sound == sound) return row;
    // A value without a row gets the first one, the footstep, so callers need no failure check.
    return kSounds[0];
}

}  // namespace

std::string_view TaskSoundClip(TaskSound sound) { return Find(sound).clip; }
float TaskSoundVolume(TaskSound sound) { return Find(sound).volume; }

void PlayTaskSound(TaskSound sound) {
    SoundManager* sounds = SoundManager::Instance();
    if (!sounds) return;
    const Row& row = Find(sound);
    // Any nonzero value counts as off, the same test as MusicSetting::SoundOn().
    const bool off = Store::GetInt(MusicSetting::kSoundKey) != 0;
    sounds->PlayOneShot(AudioClip::Named(row.clip), off ? 0.0f : row.volume);
}

}  // namespace mf
