/*
 * Switches scene objects on and off on a fixed timetable, run as one sequence from Start, skipping
 * those that are missing.
 */
#include "minigames/TeacherCalling.h"

namespace mf {
namespace {

void Show(const Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void TeacherCalling::Describe(Schema<TeacherCalling>& s) {
    s.Field("asahi", &TeacherCalling::asahi)
        .Field("asahi_Destination", &TeacherCalling::asahi_Destination)
        .Field("fumiko", &TeacherCalling::fumiko)
        .Field("fumiko_Destination", &TeacherCalling::fumiko_Destination)
        .Field("misako", &TeacherCalling::misako)
        .Field("misako_Destination", &TeacherCalling::misako_Destination);
}

void TeacherCalling::Start() { StartSequence(StartTalking()); }

Sequence TeacherCalling::StartTalking() {
    // The waits add up: misako and its destination come on at 3 s, the other two destinations at 8
    // s, and all three destinations go off at 9 s, while misako stays on.
    co_await Wait(kCallDelay);
    Show(misako, true);
    Show(misako_Destination, true);
    co_await Wait(kWalkInSeconds);
    Show(asahi_Destination, true);
    Show(fumiko_Destination, true);
    co_await Wait(kSendSeconds);
    Show(asahi_Destination, false);
    Show(fumiko_Destination, false);
    Show(misako_Destination, false);
}

}  // namespace mf
