/*
 * Reads the player's choices from the settings store on each call and brings them into range,
 * caching and writing nothing.
 */
#include "platform/PlayerSettings.h"

#include <algorithm>

#include "platform/SettingsStore.h"

namespace mf {
namespace {

constexpr int kFrameCaps[] = {0, 30, 60, 120, 144};

float Percent(const char* key) {
    return static_cast<float>(std::clamp(Store::GetInt(key, 100), 0, 100)) / 100.0f;
}

}  // namespace

std::span<const int> PlayerSettings::FrameCaps() { return kFrameCaps; }

float PlayerSettings::MusicVolume() { return Percent(kMusicVolumeKey); }
float PlayerSettings::SoundVolume() { return Percent(kSoundVolumeKey); }
bool PlayerSettings::FullScreen() { return Store::GetInt(kFullScreenKey) == 1; }

int PlayerSettings::FrameCap() {
    const int stored = Store::GetInt(kFrameCapKey);
    return std::find(std::begin(kFrameCaps), std::end(kFrameCaps), stored) != std::end(kFrameCaps) ? stored
                                                                                                   : 0;
}

int PlayerSettings::NextFrameCap() {
    // FrameCap() returns an entry of the table, so the search succeeds and the increment is valid;
    // this relies on 0 staying in the table. A stored 60 gives 120, 144 wraps to 0, and 75 counts
    // as 0 and gives 30.
    const int* at = std::find(std::begin(kFrameCaps), std::end(kFrameCaps), FrameCap());
    return ++at == std::end(kFrameCaps) ? kFrameCaps[0] : *at;
}

}  // namespace mf
