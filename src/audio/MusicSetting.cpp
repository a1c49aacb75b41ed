/*
 * Turns presses on the music and sound-effect toggles into two stored integers and swaps the
 * visible button of each pair to match. The four handlers write the store first, then show the new
 * state, then click. That order matters because the click's volume is read back from the store,
 * not passed along.
 */
#include "audio/MusicSetting.h"

#include "core/GameManager.h"
#include "frontend/MainMenuManager.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"
#include "platform/audio/AudioSystem.h"

namespace mf {
void ShowTogglePair(const std::vector<Ref<Button>>& pair, bool on) {
    // With on false, entry 0 gives false == false and shows, while entry 1 hides. Entries past the
    // second are ignored, and a short list or an empty reference is skipped.
    for (std::size_t i = 0; i < pair.size() && i < 2; ++i)
        if (Button* button = pair[i].Get()) button->gameObject().SetActive((i == 1) == on);
}

void MusicSetting::Describe(Schema<MusicSetting>& s) {
    s.Field("mainCanvas", &MusicSetting::mainCanvas)
        .Field("MusicButtons", &MusicSetting::MusicButtons)
        .Field("SoundButtons", &MusicSetting::SoundButtons)
        .Operation("OffMusic", &MusicSetting::OffMusic)
        .Operation("OnMusic", &MusicSetting::OnMusic)
        .Operation("OffSoundEffect", &MusicSetting::OffSoundEffect)
        .Operation("OnSoundEffect", &MusicSetting::OnSoundEffect);
}

bool MusicSetting::MusicOn() { return Store::GetInt(kMusicKey) == 0; }
bool MusicSetting::SoundOn() { return Store::GetInt(kSoundKey) == 0; }

void MusicSetting::Start() {
    ShowTogglePair(MusicButtons, MusicOn());
    ShowTogglePair(SoundButtons, SoundOn());
}

void MusicSetting::OffMusic() {
    Store::SetInt(kMusicKey, 1);
    ShowTogglePair(MusicButtons, false);
    Click();
}

void MusicSetting::OnMusic() {
    Store::SetInt(kMusicKey, 0);
    ShowTogglePair(MusicButtons, true);
    Click();
}

void MusicSetting::OffSoundEffect() {
    Store::SetInt(kSoundKey, 1);
    ShowTogglePair(SoundButtons, false);
    Click();
}

void MusicSetting::OnSoundEffect() {
    Store::SetInt(kSoundKey, 0);
    ShowTogglePair(SoundButtons, true);
    Click();
}

void PlayClickSound(GameObject& object, const AudioClip& clip, float volume) {
    AudioSource* source = object.GetComponent<AudioSource>();
    if (!source || !clip) return;
    // While effects are off the clip is still started, at volume 0, rather than skipped.
    source->PlayOneShot(clip, MusicSetting::SoundOn() ? volume : 0.0f);
}

// After the store: turning sound effects off is silent, turning them on is heard.
void MusicSetting::Click() {
    // With mainCanvas set, a missing menu means no click; the level is not asked instead.
    if (mainCanvas) {
        if (MainMenuManager* menu = MainMenuManager::Instance.Get()) menu->ButtonClickSound();
    } else if (GameManager* level = GameManager::Instance.Get()) {
        level->ButtonClickSound();
    }
}

}  // namespace mf
