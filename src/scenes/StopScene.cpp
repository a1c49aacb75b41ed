/*
 * Walks through a list of stops with a camera that carries either a path or a PauseCamera. While
 * the camera is paused, PauseHandling throws the current stop's start switches and then shows its
 * line or schedules Action after its wait. Advance moves count on, re-arms the flags that keep
 * those steps from repeating, and hands the camera its next pause index. Once the list is used up
 * the camera is released with an index that matches no stop.
 */
#include "scenes/StopScene.h"

#include "core/GameManager.h"
#include "scenes/PauseCamera.h"
#include "scenes/myPath.h"
#include "tasks/EnableDisable.h"

namespace mf {

std::string CheckStops(const std::vector<PausePoint>& stops, int pointCount) {
    for (std::size_t i = 0; i < stops.size(); ++i) {
        const int no = stops[i].pointNo;
        const std::string which = "stop " + std::to_string(i) + " (point " + std::to_string(no) + ")";
        if (no < 0 || no >= pointCount)
            return which + " lies past the path's last point " + std::to_string(pointCount - 1);
        // Equal numbers pass, so several entries can share one point: on a path of six points 2,
        // 2, 5 is accepted, while 2, 5, 4 is reported at stop 2.
        if (i > 0 && no < stops[i - 1].pointNo) return which + " comes before the stop ahead of it";
    }
    return "";
}

void StopScene::Describe(Schema<StopScene>& s) {
    s.Field("count", &StopScene::count)
        .Field("pauseCamera", &StopScene::pauseCamera)
        .Field("resumeCamera", &StopScene::resumeCamera)
        .Field("showChat", &StopScene::showChat)
        .Field("hideChat", &StopScene::hideChat)
        .Field("pausePoint", &StopScene::pausePoint)
        .Operation("Action", &StopScene::Action)
        .Operation("ResumePath", &StopScene::ResumePath);
}

const PausePoint* StopScene::Current() const {
    if (count < 0 || StopsUsedUp()) return nullptr;
    return &pausePoint[static_cast<std::size_t>(count)];
}

GameManager* StopScene::Manager() { return GameManager::Instance.Get(); }

myPath* StopScene::Path() const {
    GameObject* camera = CameraObject();
    return camera ? camera->GetComponent<myPath>() : nullptr;
}

PauseCamera* StopScene::Pauser() const {
    GameObject* camera = CameraObject();
    return camera ? camera->GetComponent<PauseCamera>() : nullptr;
}

// A path takes precedence over a PauseCamera. With neither, the camera counts as not paused and
// PauseHandling does nothing.
bool StopScene::CameraPaused() const {
    if (myPath* path = Path()) return path->paused;
    if (PauseCamera* pauser = Pauser()) return pauser->paused;
    return false;
}

int StopScene::CameraPauseIndex() const {
    if (myPath* path = Path()) return path->pauseIndex;
    if (PauseCamera* pauser = Pauser()) return pauser->pauseIndex;
    return kNoStop;
}

void StopScene::SetCameraPauseIndex(int index) {
    if (myPath* path = Path())
        path->pauseIndex = index;
    else if (PauseCamera* pauser = Pauser())
        pauser->pauseIndex = index;
}

bool StopScene::CameraEnded() const {
    myPath* path = Path();
    return path && path->Ended();
}

bool StopScene::AimAtFirstStop() {
    if (pausePoint.empty()) return false;
    SetCameraPauseIndex(pausePoint.front().pointNo);
    return true;
}

void StopScene::PlayStopClip(const PausePoint& stop) {
    if (stop.animation.empty()) return;
    if (Animator* animator = stop.player.Get()) animator->Play(stop.animation);
}

void StopScene::ResumePath() {
    if (GameObject* panel = DialoguePanelObject()) panel->SetActive(false);
    // A camera moved by its own animation resumes through its stand-in, a path through itself.
    if (myPath* path = Path())
        path->ResumePath();
    else if (PauseCamera* pauser = Pauser())
        pauser->ResumePath();
    pauseCamera = false;
    resumeCamera = true;
}

// Meant to be called repeatedly: the start switches are set again on each call while the camera
// stays paused, but the line or the timed advance is triggered once per arming.
void StopScene::PauseHandling() {
    const PausePoint* stop = Current();
    if (!stop || !CameraPaused()) return;
    StartOn();
    StartOff();
    pauseCamera = true;
    if (!stop->talkStatement.empty()) {
        // A stop with a line never schedules its own advance, so its waitTime is not used here;
        // something else has to call Action.
        if (!showChat) return;
        showChat = false;
        ShowDialogue();
    } else if (resumeCamera) {
        // Cleared before the delayed call is set up, so later calls during the wait do not queue a
        // second Action and skip a stop.
        resumeCamera = false;
        Invoke("Action", stop->waitTime);
    }
}

bool StopScene::Advance() {
    ++count;
    SetLine("");
    if (StopsUsedUp()) {
        // The index is replaced before the camera is released, so the last stop's number can no
        // longer hold it.
        SetCameraPauseIndex(kNoStop);
        ResumePath();
        return false;
    }
    const PausePoint& next = pausePoint[static_cast<std::size_t>(count)];
    // The new entry is armed once; the pause handling shows its line or schedules its advance.
    showChat = true;
    resumeCamera = true;
    // The camera still holds the previous stop's number here, so this must run before the new
    // index is set. For points 3, 3, 7 the step to the second 3 leaves the camera paused and the
    // dialogue box open, and the step to 7 sets it moving.
    if (CameraPauseIndex() != next.pointNo) ResumePath();
    EndOn();
    EndOff();
    SetCameraPauseIndex(next.pointNo);
    return true;
}

// Current gives null outside the list, so these four switch helpers do nothing once the stops are
// used up.
void StopScene::StartOn() {
    if (const PausePoint* stop = Current()) switches::SetAllActive(stop->startOn, true);
}
void StopScene::StartOff() {
    if (const PausePoint* stop = Current()) switches::SetAllActive(stop->startOff, false);
}
void StopScene::EndOn() {
    if (const PausePoint* stop = Current()) switches::SetAllActive(stop->endOn, true);
}
void StopScene::EndOff() {
    if (const PausePoint* stop = Current()) switches::SetAllActive(stop->endOff, false);
}

}  // namespace mf
