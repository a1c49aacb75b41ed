/*
 * Counts down in fixed steps, filling a picture and writing the seconds left, then shows an end
 * state for a second before it rewinds and switches its object off. FixedUpdate moves the time and
 * calls End, which schedules reset; Update handles just the ticking sound during a pause. ended_
 * marks the second between End and the rewind and holds both updates still.
 */
#include "minigames/ClockCounter.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/Clock.h"

namespace mf {

void ClockCounter::Describe(Schema<ClockCounter>& s) {
    s.Field("counterImage", &ClockCounter::counterImage)
        .Field("counterText", &ClockCounter::counterText)
        .Field("time", &ClockCounter::time)
        .Field("timeRemaining", &ClockCounter::timeRemaining)
        .Field("fillingAmount", &ClockCounter::fillingAmount)
        .Field("done", &ClockCounter::done)
        .Operation("reset", &ClockCounter::reset)
        .Check(&ClockCounter::Checked);
}

std::string ClockCounter::Checked() const {
    if (time > 0.0f) return "";
    return "\"time\" must be above 0 seconds";
}

std::string ClockCounter::SecondsText(float remaining) {
    // Rounds to the nearest second: 2.4 shows "2", 2.5 shows "3", and the last half second already
    // reads "0". A final step that overshoots below zero is held at 0.
    const long whole = std::lround(std::max(0.0f, remaining));
    return std::to_string(whole);
}

void ClockCounter::Awake() {
    // fillingAmount is the share of the picture filled per second: with time 4 it is 0.25, so the
    // picture is half full after 2 s.
    timeRemaining = time;
    // A countdown of no length is over at its first step.
    fillingAmount = time > 0.0f ? 1.0f / time : 0.0f;
    SetFill(0.0f);
    SetTicking(true);
}

void ClockCounter::OnEnable() {
    // Switched on again within the second after "Done!": a new countdown, and the pending reset
    // must not switch it off.
    if (!ended_) return;
    CancelInvoke(&ClockCounter::reset);
    Rewind();
}

void ClockCounter::Start() {
    if (GameManager* manager = GameManager::Instance.Get()) manager->HideCoins();
}

void ClockCounter::FixedUpdate() {
    if (ended_) return;
    if (timeRemaining > 0.0f) {
        const float dt = Time::fixedDeltaTime();
        if (Image* image = counterImage.Get())
            SetFill(std::min(1.0f, image->fillAmount + fillingAmount * dt));
        timeRemaining -= dt;
        if (Text* text = counterText.Get()) text->text = SecondsText(timeRemaining);
        if (timeRemaining > 0.0f) return;
    }
    End();
}

void ClockCounter::Update() {
    // The ticking stops with the game and goes on when it does.
    const bool paused = Time::timeScale() == 0.0f;
    // Acts on a change of the pause state, so the audio source is not set again every frame.
    if (paused == pausedTick_ || ended_) return;
    pausedTick_ = paused;
    SetTicking(!paused);
}

void ClockCounter::End() {
    ended_ = true;
    SetTicking(false);
    GameManager* manager = GameManager::Instance.Get();
    // Played on the manager's source, because the panel's own has just been switched off and the
    // panel itself follows a second later.
    if (manager)
        if (auto* source = manager->gameObject().GetComponent<AudioSource>()) source->PlayOneShot(done, 1.0f);
    // The added steps can end slightly short of a full picture through rounding, so the end sets
    // it exactly.
    SetFill(1.0f);
    if (Text* text = counterText.Get()) text->text = kDoneText;
    if (manager) manager->ShowCoins();
    Invoke(&ClockCounter::reset, kDoneShown);
}

void ClockCounter::reset() {
    // Rewinding before the switch-off leaves the panel ready: the next enabling finds ended_ false
    // and a full countdown. It also hides the coin bar that End showed.
    Rewind();
    gameObject().SetActive(false);
}

void ClockCounter::Rewind() {
    ended_ = false;
    SetFill(0.0f);
    if (Text* text = counterText.Get()) text->text.clear();
    timeRemaining = time;
    SetTicking(true);
    if (GameManager* manager = GameManager::Instance.Get()) manager->HideCoins();
}

void ClockCounter::SetTicking(bool on) {
    if (auto* source = gameObject().GetComponent<AudioSource>()) source->SetEnabled(on);
}

void ClockCounter::SetFill(float amount) {
    if (Image* image = counterImage.Get()) image->fillAmount = amount;
}

}  // namespace mf
