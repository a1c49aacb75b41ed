/*
 * Connects the settings panel's controls to the stored player settings. The store is the single
 * source of truth: sliders and buttons write to it, and ShowState redraws the toggle and the cap
 * label from what PlayerSettings reports. Update polls the sliders each frame, so they need no
 * change events.
 */
#include "frontend/DesktopSettings.h"

#include <algorithm>
#include <cmath>

#include "audio/MusicSetting.h"
#include "frontend/MainMenuManager.h"
#include "platform/PlayerSettings.h"
#include "platform/SettingsStore.h"

namespace mf {
namespace {

// Clamps before rounding, so 0.756 gives 76 and 1.2 gives 100.
int ToPercent(float value) { return static_cast<int>(std::lround(std::clamp(value, 0.0f, 1.0f) * 100.0f)); }

// Stores a slider's per cent when the player moved it away from the stored value.
void StoreSlider(const Ref<Scrollbar>& slider, const char* key, float stored) {
    const Scrollbar* bar = slider.Get();
    if (!bar) return;
    const int percent = ToPercent(bar->value());
    // Comparing whole per cents avoids needless writes: a slider at 0.504 against a stored 0.5 is
    // 50 on both sides and stores nothing.
    if (percent != ToPercent(stored)) Store::SetInt(key, percent);
}

}  // namespace

void DesktopSettings::Describe(Schema<DesktopSettings>& s) {
    s.Field("musicVolume", &DesktopSettings::musicVolume)
        .Field("soundVolume", &DesktopSettings::soundVolume)
        .Field("FullScreenButtons", &DesktopSettings::FullScreenButtons)
        .Field("frameCapText", &DesktopSettings::frameCapText)
        .Operation("FullScreenOn", &DesktopSettings::FullScreenOn)
        .Operation("FullScreenOff", &DesktopSettings::FullScreenOff)
        .Operation("NextFrameCap", &DesktopSettings::NextFrameCap);
}

std::string DesktopSettings::FrameCapLabel(int cap) {
    return cap == 0 ? "Display's rate" : std::to_string(cap) + " a second";
}

void DesktopSettings::Start() {
    // The sliders must take the stored volumes before the first Update, which would otherwise
    // store the positions they had in the scene.
    if (Scrollbar* bar = musicVolume.Get()) bar->SetValue(PlayerSettings::MusicVolume());
    if (Scrollbar* bar = soundVolume.Get()) bar->SetValue(PlayerSettings::SoundVolume());
    ShowState();
}

void DesktopSettings::Update() {
    StoreSlider(musicVolume, PlayerSettings::kMusicVolumeKey, PlayerSettings::MusicVolume());
    StoreSlider(soundVolume, PlayerSettings::kSoundVolumeKey, PlayerSettings::SoundVolume());
    // F11 changes the stored choice too; the toggle follows it.
    ShowState();
}

void DesktopSettings::ShowState() {
    ShowTogglePair(FullScreenButtons, PlayerSettings::FullScreen());
    if (Text* label = frameCapText.Get()) label->text = FrameCapLabel(PlayerSettings::FrameCap());
}

void DesktopSettings::FullScreenOn() {
    // The value is stored first because ShowState reads the setting back rather than taking it
    // from the button.
    Store::SetInt(PlayerSettings::kFullScreenKey, 1);
    ShowState();
    Click();
}

void DesktopSettings::FullScreenOff() {
    Store::SetInt(PlayerSettings::kFullScreenKey, 0);
    ShowState();
    Click();
}

void DesktopSettings::NextFrameCap() {
    // PlayerSettings picks the cap that follows the current one; storing it makes the next press
    // go on from there.
    Store::SetInt(PlayerSettings::kFrameCapKey, PlayerSettings::NextFrameCap());
    ShowState();
    Click();
}

void DesktopSettings::Click() {
    // Without a main menu instance the button works silently.
    if (MainMenuManager* menu = MainMenuManager::Instance.Get()) menu->ButtonClickSound();
}

}  // namespace mf
