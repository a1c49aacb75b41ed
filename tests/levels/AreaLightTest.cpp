// Each area of the world has its own light: the play scene, started on a level, shines with the
// light of the level's area and with no other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/TestWorld.h"
#include "platform/SettingsStore.h"
#include "platform/render/Registry.h"
#include "platform/render/RenderComponents.h"

namespace mf {
namespace {

// Opens the play scene once per level asked for, notes which lights are on and how the sun shines,
// and compares the readings. Each reading comes from a world that ends with the call, so a Lit
// keeps copies and no pointers into the scene. Level 2 is the yardstick: daylight levels must
// match it exactly, while the warm and cool ones must be dimmer and lean to red or to blue.
enum class Kind { WarmMorning, Daylight, CoolIndoor };

struct Lit {
    std::vector<std::string> on;  // the scene ids of the lights that are active and enabled
    glm::vec3 color{0};
    float intensity = 0;
};

Lit LightOfLevel(int level) {
    test::TestWorld world({.assets = test::BuiltAssets()});
    // Set before the scene opens, because the scene starts on the level it finds in the store.
    Store::SetInt("Level", level);
    world.Open("MainScene");
    Lit lit;
    Registry<Light>::ForEach(&world.engine, [&](Light& l) {
        if (l.isActiveAndEnabled()) lit.on.push_back(l.gameObject().sceneId);
    });
    // Without a sun the color stays black and the intensity 0.
    if (Light* sun = Light::sun()) {
        lit.color = sun->color;
        lit.intensity = sun->intensity;
    }
    return lit;
}

TEST(AreaLight, EachLevelShinesWithItsAreasLightAlone) {
    struct Case {
        int level;
        const char* area;
        Kind kind;
    };
    const std::vector<Case> cases = {
        {0, "bedroom", Kind::WarmMorning},   {1, "home garden", Kind::WarmMorning},
        {2, "street", Kind::Daylight},       {10, "town arcade", Kind::Daylight},
        {20, "corner shop", Kind::Daylight}, {7, "court", Kind::Daylight},
        {3, "classroom", Kind::CoolIndoor},  {6, "library", Kind::CoolIndoor},
        {24, "hall", Kind::CoolIndoor},
    };
    Lit daylight = LightOfLevel(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("level ") + std::to_string(c.level) + ", " + c.area);
        const Lit lit = LightOfLevel(c.level);
        // Ends the whole test at the first level that fails here, so the levels after it go
        // unchecked.
        ASSERT_EQ(lit.on.size(), 1u) << "one sun at a time";
        const glm::vec3 col = lit.color;
        switch (c.kind) {
            case Kind::WarmMorning:
                EXPECT_GT(col.r - col.b, 0.25f) << "a warm, orange light";
                EXPECT_LT(lit.intensity, daylight.intensity);
                break;
            case Kind::Daylight:
                EXPECT_EQ(col, daylight.color);
                EXPECT_EQ(lit.intensity, daylight.intensity);
                // A red-blue gap of 0.1 passes as daylight and 0.3 as warm; one of 0.2 fits
                // neither.
                EXPECT_LT(col.r - col.b, 0.15f) << "nearly white";
                break;
            case Kind::CoolIndoor:
                EXPECT_GT(col.b, col.r) << "a bluish light";
                EXPECT_LT(lit.intensity, daylight.intensity);
                break;
        }
    }
}

TEST(AreaLight, LevelsOfOneAreaShareOneLight) {
    const Lit a = LightOfLevel(3), b = LightOfLevel(21);  // both in the classroom
    ASSERT_EQ(a.on.size(), 1u);
    // Equal ids mean the same light object, not two that look alike.
    EXPECT_EQ(a.on, b.on);
    EXPECT_EQ(a.color, b.color);
    EXPECT_EQ(a.intensity, b.intensity);
}

}  // namespace
}  // namespace mf
