// The stored volume and display choices read back inside their ranges, whatever the store holds.
#include "platform/PlayerSettings.h"

#include <gtest/gtest.h>

#include "platform/SettingsStore.h"

namespace mf {
namespace {

// Empties the store on both sides of a case, so no value carries over to the next one, even when a
// check ends the test early.
struct StoreScope {
    StoreScope() { Store::DeleteAll(); }
    ~StoreScope() { Store::DeleteAll(); }
};

TEST(PlayerSettingsTest, VolumesReadAsSharesAndStayInsideTheirRange) {
    const struct {
        const char* what;
        bool set;
        int stored;
        float expected;
    } cases[] = {
        {"unset: full volume", false, 0, 1.0f},
        {"half", true, 50, 0.5f},
        {"silent", true, 0, 0.0f},
        {"below the range", true, -20, 0.0f},
        {"above the range", true, 250, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StoreScope scope;
        // The first case writes nothing: a missing key means full volume, while a stored 0 means
        // silence, and the two must not be confused.
        if (c.set) {
            Store::SetInt(PlayerSettings::kMusicVolumeKey, c.stored);
            Store::SetInt(PlayerSettings::kSoundVolumeKey, c.stored);
        }
        // Stored values are percentages: 50 reads as 0.5, and 250 is held at 100 and reads as 1.0.
        EXPECT_FLOAT_EQ(PlayerSettings::MusicVolume(), c.expected);
        EXPECT_FLOAT_EQ(PlayerSettings::SoundVolume(), c.expected);
    }
}

TEST(PlayerSettingsTest, TheFrameCapIsOneOfTheOfferedAndStepsRoundThem) {
    const struct {
        int stored, read, next;
    } cases[] = {{0, 0, 30}, {30, 30, 60}, {60, 60, 120}, {144, 144, 0}, {77, 0, 30}, {-1, 0, 30}};
    // A stored 77 is not an offered cap, so it reads as 0 and the next step goes to 30; 144 wraps
    // round to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreScope scope;
        Store::SetInt(PlayerSettings::kFrameCapKey, c.stored);
        EXPECT_EQ(PlayerSettings::FrameCap(), c.read);
        EXPECT_EQ(PlayerSettings::NextFrameCap(), c.next);
    }
}

TEST(PlayerSettingsTest, FullScreenOnlyForAStoredOne) {
    StoreScope scope;
    EXPECT_FALSE(PlayerSettings::FullScreen());
    // Only an exact 1 turns full screen on; other nonzero values do not count as true.
    for (int v : {0, 2, -1}) {
        Store::SetInt(PlayerSettings::kFullScreenKey, v);
        EXPECT_FALSE(PlayerSettings::FullScreen()) << v;
    }
    Store::SetInt(PlayerSettings::kFullScreenKey, 1);
    EXPECT_TRUE(PlayerSettings::FullScreen());
}

}  // namespace
}  // namespace mf
