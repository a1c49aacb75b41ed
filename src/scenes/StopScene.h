#pragma once
// What cutscenes and chats share: a scripted camera that stops at the points of its stop list,
// the stop's switches and line, and the advance from one stop to the next. Each stop's advance is
// scheduled once, and once every stop is used the camera flies on to the end of its path.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "scenes/PausePoint.h"

namespace mf {

class GameManager;
class myPath;
class PauseCamera;

class StopScene : public Component {
public:
    // The pause index of a camera whose stops are all used: no segment has that number.
    static constexpr int kNoStop = -1;

    int count = 0;
    std::vector<PausePoint> pausePoint;

    static void Describe(Schema<StopScene>& s);

    // The advance to the next stop (bound to the next button, and the delayed call "Action").
    virtual void Action() = 0;
    // Hides the dialogue box and lets the camera move on.
    void ResumePath();

    bool StopsUsedUp() const { return static_cast<std::size_t>(count) >= pausePoint.size(); }
    const PausePoint* Current() const;

protected:
    virtual GameObject* CameraObject() const = 0;
    virtual GameObject* DialoguePanelObject() const = 0;
    virtual void SetLine(const std::string& line) = 0;
    // Shows the current stop's line; reached once per stop with a line.
    virtual void ShowDialogue() = 0;

    // Runs the stop the camera is paused at: its start switches, its line or its timed advance.
    void PauseHandling();
    // Moves to the next entry; false once every stop has been used (the camera then flies on).
    bool Advance();
    // Points the camera's pause index at the first stop; false when there is none.
    bool AimAtFirstStop();
    // Plays the stop's clip on its character when both are set.
    static void PlayStopClip(const PausePoint& stop);

    myPath* Path() const;
    PauseCamera* Pauser() const;
    bool CameraPaused() const;
    int CameraPauseIndex() const;
    void SetCameraPauseIndex(int index);
    // The path has run to its end (a camera without a path never ends by itself).
    bool CameraEnded() const;
    static GameManager* Manager();

    bool pauseCamera = false;
    bool resumeCamera = true;
    bool showChat = true;
    bool hideChat = false;

private:
    void StartOn();
    void StartOff();
    void EndOn();
    void EndOff();
};

}  // namespace mf
