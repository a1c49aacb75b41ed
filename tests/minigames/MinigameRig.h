#pragma once
// A small play scene for the minigames: a level controller (with its audio source, button canvas,
// coin bar, minimap and screen fade), the player with its model, the main camera and the sound
// manager. Tests add the minigame's own objects; the level end is counted, sounds are recorded.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../platform/physics/PhysicsFixtures.h"
#include "../support/TestWorld.h"
#include "../tasks/FinisherProbe.h"
#include "core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"

namespace mf::test {

// A character of the game's own build (a skeleton the humanoid clips move).
inline Json Character(const std::string& id) { return {{"prefab", "prefabs/Character"}, {"id", id}}; }

struct MinigameRig {
    TestWorld w{WorldOptions{.builtClips = true}};
    WarningLog warnings;
    GameManager* manager = nullptr;
    FinisherProbe* finisher = nullptr;

    explicit MinigameRig(Json extra) {
        Json player =
            Obj("player",
                {Comp("SphereCollider", {{"radius", 0.25}}), Comp("Rigidbody", {{"isKinematic", true}})},
                {Character("model")});
        player["tag"] = "Player";
        player["position"] = {-20, 0, 0};
        Json controller =
            Obj("controller", {Comp("AudioSource"), Comp("GameManager", {{"Player", "@player"},
                                                                         {"mainCamera", "@camera"},
                                                                         {"MiniMap", "@map"},
                                                                         {"coinsBar", "@coins"},
                                                                         {"ButonsCanvas", "@buttons"},
                                                                         {"FadeImage", "@fade"}})});
        Json roots = Json::array({
            controller,
            player,
            Obj("camera", {Comp("Camera")}),
            Obj("ui", {Comp("Canvas")},
                {Obj("map", {Comp("RectTransform"), Comp("Image"),
                             Comp("Animator", {{"controller", "animation/Minimap.controller.json"}})}),
                 Obj("coins", {Comp("RectTransform"), Comp("Image")}),
                 Inactive(Obj("fade", {Comp("RectTransform"), Comp("Image"), Comp("CanvasGroup")}))}),
            Inactive(Obj("buttons", {Comp("Canvas")})),
            {{"prefab", "prefabs/SoundManager"}, {"id", "sounds"}},
        });
        for (auto& e : extra) roots.push_back(e);
        w.Load(roots);
        manager = w.Get("controller").GetComponent<GameManager>();
        finisher = static_cast<FinisherProbe*>(&w.Get("controller").AddComponent(FinisherProbe::Info()));
        w.Frames(1);
        // The bare minimap of this rig lacks the parts its clips move; that is not what is tested.
        warnings.lines.clear();
    }

    GameObject* Find(const std::string& id) { return w.Live(id); }
    bool Active(const std::string& id) { return w.LiveAndShown(id); }
    bool Gone(const std::string& id) { return w.Gone(id); }
    Animator& AnimatorOf(const std::string& id) { return w.Get<Animator>(id); }
    int Finished() const { return finisher->calls; }
    // One-shots of that clip started so far.
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& e : w.runtime.audio().Events())
            if (e.kind == AudioSystem::Event::Kind::Start && e.oneShot && e.clip == clip) ++n;
        return n;
    }
    // Runs frames until done() holds; the seconds it took, or -1 after limit seconds.
    float Until(const std::function<bool()>& done, float limit = 20.0f) {
        for (int frame = 0; frame * Clock::kFixedDeltaTime <= limit; ++frame) {
            if (done()) return frame * Clock::kFixedDeltaTime;
            w.Frames(1, Clock::kFixedDeltaTime);
        }
        return -1.0f;
    }
};

}  // namespace mf::test
