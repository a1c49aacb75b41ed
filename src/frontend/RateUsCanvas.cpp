/*
 * Takes the player from picking a star to leaving the rating. A pick stores the star count and
 * opens the submit button; submitting swaps the star panel for the feedback panel and writes the
 * stored mark, after asking the level controller for the store page if the count is high enough.
 * Both ways out switch this object off and pass the screen back to the level controller's success
 * box.
 */
#include "frontend/RateUsCanvas.h"

#include <string>

#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/animation/Animator.h"

namespace mf {

void RateUsCanvas::Describe(Schema<RateUsCanvas>& s) {
    s.Field("star_Panel", &RateUsCanvas::star_Panel)
        .Field("Stars", &RateUsCanvas::Stars)
        .Field("feedback_Panel", &RateUsCanvas::feedback_Panel)
        .Field("Submit_Btn", &RateUsCanvas::Submit_Btn)
        .Required(&RateUsCanvas::Submit_Btn)
        .Operation("PickStar", &RateUsCanvas::PickStar)
        .Operation("SubmitRating", &RateUsCanvas::SubmitRating)
        .Operation("RatingDone", &RateUsCanvas::RatingDone)
        .Operation("Later", &RateUsCanvas::Later);
}

void RateUsCanvas::Start() {
    MyAnim = gameObject().GetComponent<Animator>();
    // Nothing to submit until a star has been picked.
    if (Button* submit = Submit_Btn.Get()) submit->interactable = false;
    ShowStars(0);
}

// Stars count from 1, so with five of them 1 to 5 pass, while 0 or 6 is refused and leaves an
// earlier pick standing. A new valid pick replaces the old one until submit.
void RateUsCanvas::PickStar(int value) {
    if (value < 1 || value > static_cast<int>(Stars.size())) {
        LogError("RateUsCanvas: a star button picks " + std::to_string(value) + " of " +
                 std::to_string(Stars.size()) + " stars; the pick is ignored");
        return;
    }
    if (Animator* animator = MyAnim.Get()) animator->Play("StopRateUs");
    if (Button* submit = Submit_Btn.Get()) submit->interactable = true;
    Rating = value;
    ShowStars(value);
}

void RateUsCanvas::SubmitRating() {
    // Reached only through the submit button, which stays shut until a pick; a stray call must
    // not record a rating nobody gave.
    if (Rating < 1) {
        LogWarning("RateUsCanvas: submit without a picked star is ignored");
        return;
    }
    // A pick of 3 skips the store but still reaches the feedback panel and the stored mark below.
    if (Rating >= kStoreRating) {
        if (GameManager* manager = GameManager::Instance.Get()) manager->RateUs();
    }
    if (GameObject* panel = star_Panel.Get()) panel->SetActive(false);
    if (GameObject* panel = feedback_Panel.Get()) panel->SetActive(true);
    Store::SetInt("Rated", 1);
}

void RateUsCanvas::RatingDone() { BackToSuccessBox(); }

void RateUsCanvas::Later() { BackToSuccessBox(); }

// Switches every star off first, so that going from 4 down to 2 also clears the third and fourth.
void RateUsCanvas::ShowStars(int count) {
    for (const Ref<GameObject>& star : Stars)
        if (GameObject* image = star.Get()) image->SetActive(false);
    for (int i = 0; i < count && i < static_cast<int>(Stars.size()); ++i)
        if (GameObject* image = Stars[static_cast<std::size_t>(i)].Get()) image->SetActive(true);
}

void RateUsCanvas::BackToSuccessBox() {
    gameObject().SetActive(false);
    if (GameManager* manager = GameManager::Instance.Get())
        manager->ShowSuccessBox();
    else
        LogError("RateUsCanvas: no level controller in this scene; there is no success box to show");
}

}  // namespace mf
