#pragma once
// The player's volume and display choices, kept in the settings store beside the game's own
// keys (which keep their meaning: "MusicOnPref"/"SoundOnPref" still switch music and sound off).
// Whatever a damaged store holds, the readers below return a value inside its range.
#include <span>

namespace mf {

struct PlayerSettings {
    static constexpr const char* kMusicVolumeKey = "MusicVolume";  // per cent, 100 when unset
    static constexpr const char* kSoundVolumeKey = "SoundVolume";  // per cent, 100 when unset
    static constexpr const char* kFullScreenKey = "FullScreen";    // 1: full screen
    static constexpr const char* kFrameCapKey = "FrameCap";        // frames a second; 0: the display's

    // The frame caps the settings offer, in the order a press steps through them.
    static std::span<const int> FrameCaps();

    static float MusicVolume();  // 0..1
    static float SoundVolume();  // 0..1
    static bool FullScreen();
    static int FrameCap();  // one of FrameCaps()
    // The next offered cap after the stored one (the first after the last).
    static int NextFrameCap();
};

}  // namespace mf
