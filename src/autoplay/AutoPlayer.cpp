/*
 * Plays the game through simulated touches, choosing what to do at each look at the screen.
 * BeforeFrame reads the clock into now_, which the timers here compare against, and passes the
 * buttons to the menu, selector or play handler; between looks, Step alone keeps a walk steered.
 * In play, boxes in the way come first, then minigames, action and hold buttons, the walk to the
 * nearest checkpoint, and last the unknown buttons. After each look WatchProgress compares what is
 * on screen with the look before and ends the run when it stays the same too long.
 */
#include "autoplay/AutoPlayer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "autoplay/ButtonRoles.h"
#include "autoplay/Minigames.h"
#include "autoplay/ScreenButtons.h"
#include "core/GameManager.h"
#include "platform/Engine.h"
#include "platform/ads/AdPanels.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Colliders.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MainCamera.h"

namespace mf {
namespace {

// Farther than this (metres) the player sprints, facing the way with a camera drag.
constexpr float kSprintDistance = 6.0f;
// The camera turns by at most this many axis units a frame, and not for less than kFacingSlack°.
constexpr float kMaxDragUnits = 4.0f;
constexpr float kFacingSlack = 20.0f;

bool Shown(const Image* image) { return image && image->gameObject().activeInHierarchy(); }

// Drops the first word of the level root's name: "A Quiz" gives "Quiz", and a name without a space
// is kept whole. An index out of range or an empty entry gives an empty title.
std::string TitleOf(const GameManager& manager, int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= manager.level.size()) return "";
    const GameObject* root = manager.level[static_cast<std::size_t>(level)].Get();
    if (!root) return "";
    const std::string& name = root->name;
    const std::size_t space = name.find(' ');
    return space == std::string::npos ? name : name.substr(space + 1);
}

std::string Label(const GameObject& o) { return o.sceneId.empty() ? o.name : o.sceneId; }

bool IsTrigger(const GameObject& o) {
    for (const auto& c : o.Components())
        if (auto* collider = dynamic_cast<const Collider*>(c.get()); collider && collider->isTrigger)
            return true;
    return false;
}

// The signed turn (degrees, -180..180) from one heading to another.
float Turn(float from, float to) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: from 350 to
    // 10 gives -340, which becomes 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

AutoPlayer::AutoPlayer(Engine& engine, InputState& input, UiSystem& ui, AutoPlayOptions options,
                       std::FILE* out)
    : engine_(engine), ui_(ui), options_(options), fingers_(input), report_(out) {}

bool AutoPlayer::AllWon() const {
    for (int level = options_.first; level <= options_.last; ++level)
        if (!report_.Won(level)) return false;
    return true;
}

// The first level not yet won. When all are won it falls back to the last, so callers get a level
// either way.
int AutoPlayer::TargetLevel() const {
    for (int level = options_.first; level <= options_.last; ++level)
        if (!report_.Won(level)) return level;
    return options_.last;
}

void AutoPlayer::HandOver() {
    // A second call neither lets go again nor prints again.
    if (handedOver_) return;
    handedOver_ = true;
    fingers_.LetGo();
    std::printf("A player took over; the automatic player stops.\n");
}

// lastTap_ starts far in the past, so the first tap never waits.
bool AutoPlayer::TapReady() const { return now_ - lastTap_ >= kTapGap; }

void AutoPlayer::PrintTable() const {
    report_.PrintTable(options_.first, options_.last);
    std::fprintf(report_.out(), "%d full-screen ads closed on the way\n", adsClosed_);
}

// Does not test the gap itself; callers do that first. Recording the tap here starts the next gap
// and supplies the last action a stuck report names.
void AutoPlayer::TapAt(glm::vec2 at, const std::string& what) {
    fingers_.Tap(at);
    if (what == AdPanels::kCloseButton) ++adsClosed_;
    lastTap_ = now_;
    lastAction_ = "tapped " + what;
}

void AutoPlayer::BeforeFrame() {
    if (!Playing()) return;
    now_ = engine_.clock().unscaledTime;
    fingers_.BeginFrame();
    // Between two looks at the screen only the walk goes on, steered by the player's position.
    if (now_ - lastLook_ < kLookSeconds) {
        if (walking_) Step();
        return;
    }
    lastLook_ = now_;
    // Only Play sets this again, so a walk does not carry on after a look that finds a box or
    // another scene.
    walking_ = false;
    const ScreenButtons buttons = ScreenButtons::Read(engine_, ui_);
    const std::string& scene = engine_.SceneName();
    GameManager* manager = scene == "MainScene" ? engine_.FindObjectOfType<GameManager>() : nullptr;
    camera_ = manager ? engine_.FindObjectOfType<MainCamera>() : nullptr;
    if (manager) {
        Play(*manager, buttons);
    } else {
        // Forgetting the level here makes TrackLevel start afresh even when the same level is
        // entered again.
        level_ = -1;
        fingers_.Stick(glm::vec2(0.0f));
        fingers_.Release();
        if (scene == "MainMenu")
            Menu(buttons);
        else if (scene == "LevelSelector")
            Selector(buttons);
        else
            MoveOn(buttons, false);
    }
    // Progress is what the player sees change: the screen, the level, the checkpoint and the
    // buttons on offer. What it tries itself is no progress (tapping the same buttons in turn
    // would otherwise never end).
    std::string signature = scene + "|" + std::to_string(level_) + "|" + checkpoint_;
    // Only names go in, so a button that merely moves does not count as progress.
    for (const ScreenButton& b : buttons.all()) signature += "|" + b.name;
    WatchProgress(signature);
}

// Taps the shown button with the lowest rank. It returns true even while the tap waits for the
// gap, so callers hold back their other actions as long as such a button is up.
bool AutoPlayer::MoveOn(const ScreenButtons& buttons, bool lastBox) {
    const ScreenButton* best = nullptr;
    int bestRank = 1 << 30;
    for (const ScreenButton& b : buttons.all()) {
        const int rank = AdvanceRank(b.name);
        if (rank < 0 || rank >= bestRank) continue;
        // The last level's success box is where the run ends: its Next is left alone.
        if (lastBox && (b.name == "SuccessNextButton" || b.name == "SuccessFinalNextButton")) continue;
        best = &b;
        bestRank = rank;
    }
    if (!best) return false;
    if (TapReady()) TapAt(best->at, best->name);
    return true;
}

void AutoPlayer::Menu(const ScreenButtons& buttons) {
    if (MoveOn(buttons, false) || !TapReady()) return;
    // The reward calendar highlights the day that is due.
    for (const ScreenButton& b : buttons.all()) {
        if (b.name.rfind("Day", 0) != 0) continue;
        const Component* c = b.component.Get();
        const Animator* highlight = c ? c->gameObject().GetComponent<Animator>() : nullptr;
        if (highlight && highlight->enabled()) return TapAt(b.at, b.name);
    }
    if (const ScreenButton* play = buttons.Named("PlayButton")) TapAt(play->at, "PlayButton");
}

void AutoPlayer::Selector(const ScreenButtons& buttons) {
    if (MoveOn(buttons, false) || !TapReady()) return;
    const int target = TargetLevel();
    char name[16];
    // Two digits with a leading zero: level 3 looks for "Level03", level 12 for "Level12".
    std::snprintf(name, sizeof name, "Level%02d", target);
    if (const ScreenButton* b = buttons.Named(name)) return TapAt(b->at, name);
    // Open but out of view: page towards it.
    const Component* wanted = ScreenButtons::FindShown(engine_, name);
    if (wanted) {
        const RectTransform* rt = wanted->gameObject().GetComponent<RectTransform>();
        // On a screen 1280 wide, a button centred at x 1500 lies past 640, so the next page is
        // tapped. Without a rectangle to judge by, it pages forward.
        const bool right =
            !rt || rt->ScreenRect().center().x > static_cast<float>(engine_.screen().width) * 0.5f;
        if (const ScreenButton* page = buttons.Named(right ? "NextButton" : "PrevButton"))
            TapAt(page->at, page->name);
        // Returns even with no page button on offer, since a level that is only out of view needs
        // no earlier one played.
        return;
    }
    // Still locked: the highest open level before it comes first.
    const ScreenButton* open = nullptr;
    int openLevel = -1;
    for (const ScreenButton& b : buttons.all()) {
        // Seven characters are "Level" and two more, read as a number from index 5. With target 9
        // and levels 3 and 7 open, 7 is tapped.
        if (b.name.size() != 7 || b.name.rfind("Level", 0) != 0) continue;
        const int level = std::atoi(b.name.c_str() + 5);
        if (level < target && level > openLevel) {
            open = &b;
            openLevel = level;
        }
    }
    if (open) TapAt(open->at, open->name);
}

void AutoPlayer::TrackLevel(GameManager& manager) {
    // Runs on each look in the play scene but resets only on a new level. A restart that keeps the
    // same LevelID without leaving the scene therefore keeps the original start time.
    if (manager.LevelID == level_) return;
    level_ = manager.LevelID;
    levelTitle_ = TitleOf(manager, level_);
    levelStart_ = now_;
    report_.StartLevel();
    levelOver_ = false;
    wonAt_ = -1;
    idleSince_ = now_;
    walker_.Reset();
}

// Both callers test levelOver_ first, so a level gets one result from here until TrackLevel clears
// the flag.
void AutoPlayer::EndLevel(bool won, const std::string& stuck) {
    levelOver_ = true;
    report_.Add({level_, levelTitle_, won, stuck, now_ - levelStart_, report_.LevelWallSeconds()});
}

GameObject* AutoPlayer::ActiveCheckpoint(GameManager& manager, GameObject* player) const {
    // The checkpoints on offer are the ones the minimap marks: a trigger with a shown marker.
    std::vector<MinimapMarker*> markers;
    // With a valid level root only its own markers are searched; otherwise those of the whole
    // scene are.
    GameObject* level = level_ >= 0 && static_cast<std::size_t>(level_) < manager.level.size()
                            ? manager.level[static_cast<std::size_t>(level_)].Get()
                            : nullptr;
    if (level)
        level->GetComponentsInChildren(markers);
    else
        for (const auto& root : engine_.Roots()) root->GetComponentsInChildren(markers);
    GameObject* nearest = nullptr;
    float best = 1e30f;
    for (MinimapMarker* m : markers) {
        GameObject& o = m->gameObject();
        if (!m->isActiveAndEnabled() || &o == player || o.CompareTag("Player") || !IsTrigger(o)) continue;
        // Without a player each distance is 0, and the strict comparison below then keeps the
        // first match.
        const float d =
            player ? glm::length(o.transform().position() - player->transform().position()) : 0.0f;
        if (d < best) {
            best = d;
            nearest = &o;
        }
    }
    return nearest;
}

void AutoPlayer::Play(GameManager& manager, const ScreenButtons& buttons) {
    TrackLevel(manager);
    const bool won = Shown(manager.SuccessBox.Get()) || Shown(manager.SuccessFinalBox.Get());
    const bool last = level_ >= options_.last;
    // The success box stays up over several looks; only the first records the win and starts the
    // wonAt_ clock.
    if (won && !levelOver_) {
        EndLevel(true, "");
        wonAt_ = now_;
    }
    if (won) {
        fingers_.Stick(glm::vec2(0.0f));
        fingers_.Release();
        if (last && now_ - wonAt_ >= kLastBoxSeconds) done_ = true;
        // On the last level this skips the box's Next but still closes anything else on top, such
        // as an ad.
        MoveOn(buttons, last);
        return;
    }
    if (MoveOn(buttons, false)) {
        fingers_.Stick(glm::vec2(0.0f));
        return;
    }
    GameObject* player = manager.Player.Get();
    MinigameTurn turn{engine_, fingers_, buttons, player, now_, "", false, glm::vec3(0.0f)};
    bool playing = false;
    // Strategies are asked in this order and the first to return true takes the turn. One may also
    // set walkToFinish, which leaves the walking to the code below, with its finish as the goal in
    // place of a checkpoint.
    for (bool (*strategy)(MinigameTurn&) :
         {PlayBasketball, PlaySlotMachine, PlayQuiz, PlayCheating, PlayRace}) {
        if ((playing = strategy(turn))) break;
    }
    if (playing) lastAction_ = turn.lastAction;
    if (playing && !turn.walkToFinish) return;
    fingers_.Release();

    if (!turn.walkToFinish) {
        if (const ScreenButton* action = buttons.Named("ActionButton")) {
            fingers_.Stick(glm::vec2(0.0f));
            // Waits a full second between presses instead of kTapGap. The return below applies
            // while waiting too, so the player stays put as long as the button is offered.
            if (now_ - lastTap_ >= 1.0) TapAt(action->at, "the action button");
            return;
        }
        for (const ScreenButton& b : buttons.all()) {
            if (b.kind != ScreenButton::Kind::HoldPad) continue;
            // The player stands still with a finger on the pad; walking resumes only after a look
            // finds no pad.
            fingers_.Stick(glm::vec2(0.0f));
            fingers_.Hold(b.at);
            lastAction_ = "holding " + b.name;
            return;
        }
    }

    GameObject* checkpoint = turn.walkToFinish ? nullptr : ActiveCheckpoint(manager, player);
    checkpoint_ = turn.walkToFinish ? "the race's finish" : checkpoint ? Label(*checkpoint) : "none";
    walking_ = false;
    if (player && (checkpoint || turn.walkToFinish)) {
        walkPlayer_ = player;
        walkGoal_ = turn.walkToFinish ? turn.finish : checkpoint->transform().position();
        walking_ = true;
        if (Step()) {
            lastAction_ = "walking to " + checkpoint_;
            // Walking counts as being busy, so the idle wait runs only once the player has arrived
            // or has no goal.
            idleSince_ = now_;
            return;
        }
        lastAction_ = "standing in " + checkpoint_;
    } else {
        fingers_.Stick(glm::vec2(0.0f));
        fingers_.Sprint(false);
    }
    // Nothing to walk to and nothing on offer: try the level's own buttons, one at a time.
    if (now_ - idleSince_ < kIdleBeforeTrying || !TapReady()) return;
    std::vector<const ScreenButton*> unknown;
    for (const ScreenButton& b : buttons.all())
        if (b.kind == ScreenButton::Kind::Button && RoleOf(b.name) == ButtonRole::Unknown)
            unknown.push_back(&b);
    if (unknown.empty()) return;
    // The counter is kept between tries, so three unknown buttons are pressed as 0, 1, 2, 0.
    // Resetting idleSince_ afterwards gives each press kIdleBeforeTrying to show an effect.
    const ScreenButton* b = unknown[unknownTurn_++ % unknown.size()];
    TapAt(b->at, b->name);
    idleSince_ = now_;
}

// Called by Play on a look and by BeforeFrame in between, so it relies only on the goal, player
// and camera stored at the last look. A player that has since gone ends the step.
bool AutoPlayer::Step() {
    GameObject* player = walkPlayer_.Get();
    if (!walking_ || !player) return false;
    const glm::vec3 at = player->transform().position();
    const MainCamera* camera = camera_.Get();
    const float yaw = camera ? camera->yaw() : 0.0f;
    const glm::vec2 push = walker_.Push(engine_, at, walkGoal_, yaw, now_, player);
    const glm::vec3 corner = walker_.NextCorner();
    // Height is left out, so a goal on another floor counts by its ground distance alone.
    const float far = glm::length(glm::vec2(walkGoal_.x - at.x, walkGoal_.z - at.z));
    if (far > kSprintDistance && glm::length(push) > 0.0f) {
        // A player looks where they run: the camera turns to the way ahead, then the stick is
        // pushed straight up and sprint held.
        const float heading = glm::degrees(std::atan2(corner.x - at.x, corner.z - at.z));
        const float turn = Turn(yaw, heading);
        // Degrees the follow camera turns for one drag unit, from its own speed.
        const float degreesPerUnit = camera ? camera->xSpeed * MainCamera::kDragFactor : 0.0f;
        // The second test also guards the division, and without a camera there is no drag. For a
        // 90 degree turn at 5 degrees a unit, 18 units are clamped to 4, so this frame turns 20
        // degrees and later frames the rest.
        if (std::abs(turn) > kFacingSlack && degreesPerUnit > 0.0f)
            fingers_.Drag(glm::vec2(std::clamp(turn / degreesPerUnit, -kMaxDragUnits, kMaxDragUnits), 0));
    }
    // Sprint waits until the stick points nearly straight up, which holds it back while the camera
    // is still well off the way ahead.
    fingers_.Sprint(far > kSprintDistance && push.y > 0.95f);
    fingers_.Stick(push);
    return !walker_.Arrived();
}

// The first signature is never empty, so the first look starts the clock. Walking changes nothing
// in the signature: a walk to one checkpoint has to finish within stuckSeconds or it counts as
// stuck.
void AutoPlayer::WatchProgress(const std::string& signature) {
    if (signature != signature_) {
        signature_ = signature;
        lastProgress_ = now_;
        return;
    }
    if (now_ - lastProgress_ < options_.stuckSeconds) return;
    fingers_.LetGo();
    const std::string where = "at checkpoint " + checkpoint_ + ", last " + lastAction_;
    if (level_ >= 0 && !levelOver_) {
        EndLevel(false, where);
    } else {
        // Outside the play scene there is no current level, so the result goes to the first one
        // not yet won, under the scene's name.
        report_.Add({level_ < 0 ? TargetLevel() : level_, "(" + engine_.SceneName() + ")", false, where,
                     now_ - lastProgress_, 0});
    }
    done_ = true;
}

}  // namespace mf
