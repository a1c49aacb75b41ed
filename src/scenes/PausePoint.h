#pragma once
// One stop of a scripted camera: where it stops, the line shown there, the clip a character
// plays, how long the stop lasts and what it switches.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/FieldCodecs.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"

namespace mf {

struct PausePoint {
    int pointNo = 0;
    std::string talkStatement;  // empty: no line at this stop
    Ref<Animator> player;
    std::string animation;  // the state played on player; empty: none
    AudioClip audioClip;
    float waitTime = 0.0f;
    std::vector<Ref<GameObject>> startOn;
    std::vector<Ref<GameObject>> startOff;
    std::vector<Ref<GameObject>> endOn;
    std::vector<Ref<GameObject>> endOff;

    static void Describe(Schema<PausePoint>& s) {
        s.Field("pointNo", &PausePoint::pointNo)
            .Field("talkStatement", &PausePoint::talkStatement)
            .Field("player", &PausePoint::player)
            .Field("animation", &PausePoint::animation)
            .Field("audioClip", &PausePoint::audioClip)
            .Field("waitTime", &PausePoint::waitTime)
            .Field("startOn", &PausePoint::startOn)
            .Field("startOff", &PausePoint::startOff)
            .Field("endOn", &PausePoint::endOn)
            .Field("endOff", &PausePoint::endOff);
    }
};

// "" when the stops come in the order a path of pointCount points reaches them (ascending point
// numbers, none past the last point); otherwise what is wrong, naming the first bad stop.
std::string CheckStops(const std::vector<PausePoint>& stops, int pointCount);

}  // namespace mf
