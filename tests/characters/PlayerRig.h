/*
 * Builds a floor, a capsule with its input, movement and animation components, and a model, and
 * keeps pointers to them for the tests. A test sets the stick or queues input, steps with Frames,
 * then reads results through those pointers. The objects belong to the engine; the rig only
 * borrows them.
 */
#pragma once
// A player standing on a floor, with the humanoid model as its first child and scripted input.
#include <functional>
#include <memory>
#include <vector>

#include "../platform/physics/PhysicsFixtures.h"
#include "../support/TestWorld.h"
#include "characters/PlayerAnimationC.h"
#include "characters/PlayerInputControllerC.h"
#include "characters/PlayerMove.h"
#include "platform/Input.h"
#include "platform/animation/Animator.h"

namespace mf::test {

constexpr float kFrame = 0.02f;  // one physics step per frame

struct PlayerRig : TestWorld {
    // Refers into the runtime inherited from TestWorld, which is constructed before this member.
    InputState& input = runtime.input();
    GameObject* player = nullptr;
    GameObject* model = nullptr;
    CharacterController* cc = nullptr;
    PlayerMove* move = nullptr;
    PlayerInputControllerC* speed = nullptr;
    PlayerAnimationC* animation = nullptr;
    Animator* animator = nullptr;

    // floorSize: the floor's top is at y = 0, centred on floorCentre.
    explicit PlayerRig(glm::vec3 floorCentre = {0, 0, 0}, glm::vec3 floorSize = {40, 1, 40}) {
        // The box is lowered by half a unit, which puts its top at floorCentre.y for a floor 1
        // thick; another thickness would shift the surface.
        MakeBox(engine, "floor", floorCentre - glm::vec3(0, 0.5f, 0), floorSize);
        player = &engine.CreateObject("player");
        player->tag = "Player";
        cc = &player->AddComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.8f;
        // Half of the height 1.8, so the capsule's foot sits at the object's origin and a standing
        // player has y near 0.
        cc->center = {0, 0.9f, 0};
        speed = &player->AddComponent<PlayerInputControllerC>();
        move = &player->AddComponent<PlayerMove>();
        animation = &player->AddComponent<PlayerAnimationC>();
        animation->b_Animator = true;
        model = &engine.CreateObject("model", player);
        animator = &model->AddComponent<Animator>();
        animator->SetController("animation/Humanoid.controller.json");
        animation->mainModel = model;
    }

    void Stick(float h, float v) {
        input.SetAxis("Horizontal", h);
        input.SetAxis("Vertical", v);
    }
    // Hides the TestWorld version, so that a rig frame lasts kFrame unless the base is called by
    // name.
    void Frames(int n = 1) { TestWorld::Frames(n, kFrame); }
    glm::vec3 At() const { return player->transform().position(); }
};

}  // namespace mf::test
