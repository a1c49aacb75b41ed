#pragma once
// The star rating the level end asks for on every fifth level until the player has rated. Four
// stars or more send the player to the game's store page; any submitted rating is remembered
// under "Rated", so the question never comes again. "Later" only puts it off.
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class Animator;

class RateUsCanvas : public Component {
public:
    // Ratings from this many stars open the store page.
    static constexpr int kStoreRating = 4;

    std::vector<Ref<GameObject>> Stars;  // the filled-star images, in order

    static void Describe(Schema<RateUsCanvas>& s);

    void Start() override;

    void PickStar(int value);
    void SubmitRating();
    void RatingDone();
    void Later();

    int Picked() const { return Rating; }

private:
    void ShowStars(int count);
    void BackToSuccessBox();

    Ref<Animator> MyAnim;  // runs the attention animation until a star is picked
    int Rating = 0;
    Ref<GameObject> star_Panel;
    Ref<GameObject> feedback_Panel;
    Ref<Button> Submit_Btn;
};

}  // namespace mf
