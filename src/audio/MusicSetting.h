#pragma once
// The two on/off toggles for background music and for sound effects, in the main menu's settings
// panel and in the play scene's pause box. Each toggle is a pair of buttons of which one shows:
// entry 0 while the setting is off, entry 1 while it is on.
#include <vector>

#include "platform/Component.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Ui.h"

namespace mf {

class MusicSetting : public Component {
public:
    // Despite their names, both store 1 for off.
    static constexpr const char* kMusicKey = "MusicOnPref";
    static constexpr const char* kSoundKey = "SoundOnPref";
    // How everything reads the two keys: 0 (or nothing stored) is on, any other value is off, so
    // the toggles and what is heard always agree, whatever a damaged store holds.
    static bool MusicOn();
    static bool SoundOn();

    bool mainCanvas = false;  // true: the main menu plays the click; false: the level controller
    std::vector<Ref<Button>> MusicButtons;
    std::vector<Ref<Button>> SoundButtons;

    static void Describe(Schema<MusicSetting>& s);

    void Start() override;

    void OffMusic();
    void OnMusic();
    void OffSoundEffect();
    void OnSoundEffect();

private:
    void Click();
};

// Shows entry 1 of a toggle's pair of buttons while the setting is on, entry 0 while it is off.
void ShowTogglePair(const std::vector<Ref<Button>>& pair, bool on);

// Plays a button click on the object's own audio source at the given volume, silent while sound
// effects are off. Nothing plays without a source or a clip.
void PlayClickSound(GameObject& object, const AudioClip& clip, float volume);

}  // namespace mf
