#pragma once
// The automatic player: plays the game through its interface only, from whatever screen it is
// on to the success box of the last level asked for. Each frame, before the game's, it reads the
// running scene (the boxes and buttons on screen, the active checkpoint, a running minigame) and
// sets the stick, the fingers and the camera drag a player would.
//
// It gives up on a level when the level's chain has not moved on for stuckSeconds of game time,
// naming the level, the checkpoint it walked to and what it last tried.
#include <cstdio>
#include <string>

#include "autoplay/Fingers.h"
#include "autoplay/PathWalker.h"
#include "autoplay/ProgressReport.h"
#include "platform/Handle.h"

namespace mf {

class Engine;
class GameManager;
class GameObject;
class MainCamera;
class InputState;
class ScreenButtons;
class UiSystem;

struct AutoPlayOptions {
    int first = 0, last = 24;    // the levels to win, inclusive
    double stuckSeconds = 60.0;  // game seconds without progress that end the run as stuck
};

class AutoPlayer {
public:
    // Seconds between two taps: a box that a tap closes is gone before the next one.
    static constexpr double kTapGap = 0.4;
    // Nothing to walk to for this long: the level's own unknown buttons are tried in turn.
    static constexpr double kIdleBeforeTrying = 3.0;
    // The last success box stays up this long before the run ends.
    static constexpr double kLastBoxSeconds = 1.0;
    // How often it looks at the screen and decides (game seconds), about as often as a player reacts;
    // in between it only steers the walk it is on.
    static constexpr double kLookSeconds = 0.2;

    AutoPlayer(Engine& engine, InputState& input, UiSystem& ui, AutoPlayOptions options, std::FILE* out);

    // Decides this frame's input; call before each engine frame.
    void BeforeFrame();
    // A person took over: everything is let go and the game is theirs.
    void HandOver();
    bool Playing() const { return !done_ && !handedOver_; }
    bool Done() const { return done_; }
    bool HandedOver() const { return handedOver_; }
    // Every level asked for was won.
    bool AllWon() const;
    // The table of the levels asked for, and how many full-screen ads it closed on the way.
    void PrintTable() const;
    const ProgressReport& report() const { return report_; }

private:
    void Menu(const ScreenButtons& buttons);
    void Selector(const ScreenButtons& buttons);
    void Play(GameManager& manager, const ScreenButtons& buttons);
    bool MoveOn(const ScreenButtons& buttons, bool lastBox);
    bool TapReady() const;
    void TapAt(glm::vec2 at, const std::string& what);
    void TrackLevel(GameManager& manager);
    void WatchProgress(const std::string& signature);
    void EndLevel(bool won, const std::string& stuck);
    GameObject* ActiveCheckpoint(GameManager& manager, GameObject* player) const;
    int TargetLevel() const;
    // Steers this frame's walk to walkGoal_; false once the player is there.
    bool Step();

    Engine& engine_;
    UiSystem& ui_;
    AutoPlayOptions options_;
    Fingers fingers_;
    PathWalker walker_;
    ProgressReport report_;
    double now_ = 0, lastTap_ = -1e9, levelStart_ = 0, lastProgress_ = 0, idleSince_ = 0, wonAt_ = -1;
    int level_ = -1;  // the level being played, -1 outside the play scene
    std::string levelTitle_, checkpoint_ = "none", lastAction_ = "nothing yet", signature_;
    std::size_t unknownTurn_ = 0;
    double lastLook_ = -1e9;
    bool walking_ = false;
    glm::vec3 walkGoal_{0};
    Ref<GameObject> walkPlayer_;
    Ref<MainCamera> camera_;
    int adsClosed_ = 0;
    bool levelOver_ = false, done_ = false, handedOver_ = false;
};

}  // namespace mf
