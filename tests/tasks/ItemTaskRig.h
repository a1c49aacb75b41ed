#pragma once
// A small play scene for the item checkpoints: a level controller with its controls, minimap and
// screen fade, the player with its model and hand, the main camera with the follow and action
// cameras, the sound manager and the action button. Tests add a checkpoint and its props.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "../platform/physics/PhysicsFixtures.h"
#include "FinisherProbe.h"
#include "TriggerBody.h"
#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Ui.h"
#include "scenes/MainCamera.h"
#include "tasks/MainActionCamera.h"

namespace mf::test {

// A checkpoint at the origin: a 2 m trigger box, a marker child, the task component.
inline Json ItemCheckpointAt(const std::string& id, const std::string& type, Json fields,
                             bool active = true) {
    Json o = Obj(id, {Comp("BoxCollider", {{"size", {2, 2, 2}}, {"isTrigger", true}}), Comp(type, fields)},
                 {Obj(id + "Marker")});
    o["position"] = {0, 0, 0};
    return active ? o : Inactive(o);
}

struct ItemRig {
    TestWorld w;
    WarningLog warnings;
    GameManager* manager = nullptr;
    FinisherProbe* finisher = nullptr;
    MainActionCamera* action = nullptr;
    MainCamera* follow = nullptr;

    explicit ItemRig(Json extra) {
        Json player =
            Obj("player",
                {Comp("SphereCollider", {{"radius", 0.25}}), Comp("Rigidbody", {{"isKinematic", true}})},
                {Obj("model", {Comp("Animator", {{"controller", "animation/Humanoid.controller.json"}})},
                     {At(Obj("hand"), 0.3f, 1.0f, 0.2f)})});
        player["tag"] = "Player";
        player["position"] = {-20, 0, 0};
        Json controller = Obj("controller", {Comp("GameManager", {{"sprint", "@sprint"},
                                                                  {"joystick", "@joystick"},
                                                                  {"Player", "@player"},
                                                                  {"mainCamera", "@camera"},
                                                                  {"MiniMap", "@map"},
                                                                  {"FadeImage", "@fade"}})});
        Json roots = Json::array({
            controller,
            Obj("sprint"),
            Obj("joystick"),
            player,
            Obj("camera", {Comp("Camera"),
                           Comp("MainCamera"),
                           {{"type", "MainActionCamera"},
                            {"enabled", false},
                            {"fields", {{"startPoint", "@bookmark"}}}}}),
            Obj("bookmark"),
            Obj("ui", {Comp("Canvas")},
                {Obj("map", {Comp("RectTransform"), Comp("Image"),
                             Comp("Animator", {{"controller", "animation/Minimap.controller.json"}})}),
                 Inactive(Obj("fade", {Comp("RectTransform"), Comp("Image"), Comp("CanvasGroup")}))}),
            {{"prefab", "prefabs/SoundManager"}, {"id", "sounds"}},
            {{"prefab", "prefabs/ActionButton"}, {"id", "hud"}},
        });
        for (auto& e : extra) roots.push_back(e);
        w.Load(roots);
        manager = w.Get("controller").GetComponent<GameManager>();
        finisher = static_cast<FinisherProbe*>(&w.Get("controller").AddComponent(FinisherProbe::Info()));
        action = w.Get("camera").GetComponent<MainActionCamera>();
        follow = w.Get("camera").GetComponent<MainCamera>();
        w.Frames(1);
        // The controller's own level start is not what these cases look at: controls and map on.
        manager->PlayerControlsOn();
        manager->ShowMap();
    }
    ~ItemRig() { MainActionCamera::Instance.Reset(); }

    GameObject* Find(const std::string& id) { return w.Live(id); }
    bool Active(const std::string& id) { return w.LiveAndShown(id); }
    bool Gone(const std::string& id) { return w.Gone(id); }
    Button& ActionButton() { return *w.Get("hud/ActionButton").GetComponent<Button>(); }
    bool ButtonShown() { return w.Get("hud/ActionButton").activeSelf(); }
    Animator& PlayerAnimator() { return *w.Get("model").GetComponent<Animator>(); }
    bool Controls() { return w.Active("joystick") && w.Active("sprint"); }
    bool MapShown() { return manager->MapShown(); }
    AudioSource& LoopSource() { return *SoundManager::Instance()->audioSource.Get(); }

    void Enter() {
        w.Move("player", 0, 0, 0);
        w.Frames(2);
    }
    void Leave() {
        w.Move("player", -20, 0, 0);
        w.Frames(2);
    }
    void Press() {
        ActionButton().onClick.Invoke();
        w.Frames(1);
    }
    // Runs frames until done() holds; the seconds it took, or -1 after limit seconds.
    float Until(const std::function<bool()>& done, float limit = 20.0f) {
        for (int frame = 0; frame * Clock::kFixedDeltaTime <= limit; ++frame) {
            if (done()) return frame * Clock::kFixedDeltaTime;
            w.Frames(1);
        }
        return -1.0f;
    }
};

}  // namespace mf::test
