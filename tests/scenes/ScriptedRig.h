#pragma once
// A small play scene for the scripted-scene tests: a level controller (kept off, so its own level
// start stays out of the way) with the player, the follow camera, the joystick, the coin bar, the
// info box and a screen with the letterbox, the dialogue box, the next and skip buttons.
#include <string>

#include "../core/PlaySceneJson.h"
#include "../support/TestWorld.h"
#include "../tasks/FinisherProbe.h"
#include "../tasks/TriggerBody.h"
#include "PathFixture.h"
#include "core/GameManager.h"

namespace mf::test {

// A stop of a scripted camera.
inline Json Stop(int pointNo, const std::string& line, float waitTime) {
    return {{"pointNo", pointNo}, {"talkStatement", line}, {"waitTime", waitTime}};
}

struct ScriptedRig : TestWorld {
    GameManager* manager = nullptr;
    FinisherProbe* finisher = nullptr;

    // scene: the scripted scene's roots, loaded switched off; Begin switches "scene" on.
    explicit ScriptedRig(Json scene) {
        Json controller = Obj("controller", {Comp("GameManager", {{"Player", "@player"},
                                                                  {"mainCamera", "@follow#Camera"},
                                                                  {"joystick", "@joystick"},
                                                                  {"sprint", "@sprint"},
                                                                  {"coinsBar", "@coins#Image"},
                                                                  {"InfoBox", "@info#Image"},
                                                                  {"pause", "@pauseButton#Button"}})});
        controller["active"] = false;
        Json follow = Obj("follow", {Comp("Camera")});
        follow["tag"] = "MainCamera";
        Json player = Body("player", "Player");
        Json screen = Obj("screen", {Comp("Canvas")},
                          {Ui("joystick"), Ui("sprint"), Ui("coins"), Inactive(Ui("info")),
                           Ui("pauseButton", {Comp("Button")}), Inactive(Ui("letterbox")),
                           Inactive(Ui("talk", {}, {Obj("line", {Comp("RectTransform"), Comp("Text")})})),
                           Inactive(Ui("next", {Comp("Button")})), Inactive(Ui("skip", {Comp("Button")}))});
        Json roots = Json::array({controller, follow, player, screen, Body("talker", "Talker")});
        for (auto& o : scene) roots.push_back(o);
        Load(roots);
        manager = &Get<GameManager>("controller");
        GameManager::Instance = manager;
        manager->cutscene.resize(1);
        finisher = static_cast<FinisherProbe*>(&Get("controller").AddComponent(FinisherProbe::Info()));
    }
    ~ScriptedRig() override { GameManager::Instance.Reset(); }

    void Begin(const std::string& id = "scene") {
        Get(id).SetActive(true);
        Frames(1);
    }
    std::string Line() { return Get<Text>("line").text; }
};

}  // namespace mf::test
