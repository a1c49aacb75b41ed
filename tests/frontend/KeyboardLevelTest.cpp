// Level 0 played with the keyboard alone, as a desktop player without a mouse plays it: the kept
// route's walk becomes WASD held down, its taps the keys their buttons answer (Enter for the
// tutorial's and the info box's buttons, E for the action button), all sent as the window's key
// events. The level is won and nothing but the keyboard was used.
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../levels/LevelRoute.h"
#include "../support/TestWorld.h"
#include "platform/Random.h"
#include "platform/input/InputDevices.h"

namespace mf {
namespace {

SDL_Event KeyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

// The route's timeline as key events, by the frame they are sent before. Empty (with a failure)
// if the route asks for something the keyboard cannot do.
std::multimap<int, SDL_Event> AsKeys(const nlohmann::json& timeline) {
    const std::map<std::string, SDL_Keycode> buttonKeys = {{"TutorialNext0", SDLK_RETURN},
                                                           {"TutorialNext1", SDLK_RETURN},
                                                           {"TutorialNext2", SDLK_RETURN},
                                                           {"InfoOKButton", SDLK_RETURN},
                                                           {"ActionButton", SDLK_e}};
    constexpr double kKeyHeld = 0.1;
    const auto frameAt = [](double t) { return static_cast<int>(t / Clock::kFixedDeltaTime + 0.5); };
    std::multimap<int, SDL_Event> keys;
    std::map<std::string, int> held = {{"Horizontal", 0}, {"Vertical", 0}};
    const auto axisKey = [](const std::string& axis, int sign) {
        return axis == "Horizontal" ? (sign > 0 ? SDLK_d : SDLK_a) : (sign > 0 ? SDLK_w : SDLK_s);
    };
    for (const nlohmann::json& e : timeline["events"]) {
        const double t = e.value("t", 0.0);
        if (e.contains("tap")) {
            const auto key = buttonKeys.find(e["tap"].get<std::string>());
            if (key == buttonKeys.end()) {
                ADD_FAILURE() << "no key presses " << e["tap"];
                return {};
            }
            keys.emplace(frameAt(t), KeyEvent(key->second, true));
            keys.emplace(frameAt(t + kKeyHeld), KeyEvent(key->second, false));
        } else if (e.contains("axis")) {
            const std::string axis = e["axis"].get<std::string>();
            const double v = e["value"].get<double>();
            const int sign = v > 0.5 ? 1 : v < -0.5 ? -1 : 0;
            if (!held.count(axis)) {
                ADD_FAILURE() << "no keys move " << axis;
                return {};
            }
            if (sign == held[axis]) continue;
            if (held[axis] != 0) keys.emplace(frameAt(t), KeyEvent(axisKey(axis, held[axis]), false));
            if (sign != 0) keys.emplace(frameAt(t), KeyEvent(axisKey(axis, sign), true));
            held[axis] = sign;
        } else {
            ADD_FAILURE() << "the keyboard cannot play " << e.dump();
            return {};
        }
    }
    return keys;
}

TEST(KeyboardLevel, LevelZeroIsWonWithTheKeyboardAlone) {
    const test::LevelRoute route = test::LoadRoute(0);
    const nlohmann::json timeline = test::BuildTimeline(route);
    const std::multimap<int, SDL_Event> keys = AsKeys(timeline);
    ASSERT_FALSE(keys.empty());

    test::TestWorld w({.assets = test::BuiltAssets()});
    Random::Global().Seed(1);
    ASSERT_EQ(w.engine.scenes().LoadNow("MainScene"), "");
    const int frames = static_cast<int>((timeline["end"].get<double>() + 1.0) / Clock::kFixedDeltaTime);
    bool won = false;
    for (int frame = 0; frame < frames && !won; ++frame) {
        const auto [from, to] = keys.equal_range(frame);
        for (auto it = from; it != to; ++it) w.runtime.devices().HandleSdlEvent(it->second);
        w.engine.Frame(Clock::kFixedDeltaTime);
        const GameObject* box = w.Find(test::SuccessBoxId(0));
        won = box && box->activeInHierarchy();
    }
    EXPECT_TRUE(won) << "the success box never came up";
    EXPECT_EQ(Store::GetInt("Level"), 1);
    EXPECT_EQ(w.input().LastDevice(), InputDevice::Keyboard) << "something but the keyboard was used";
}

}  // namespace
}  // namespace mf
