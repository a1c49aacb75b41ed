#pragma once
// The level selector's row settles on whole cards: a notch of the mouse wheel moves it by one
// card, and a drag let go half-way through a card glides on to the nearest one.
#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class LevelRowSnap : public Component {
public:
    static constexpr float kGlideRate = 14.0f;  // per second: the share of the way left covered

    Ref<ScrollRect> scroll;  // empty: the one on this object

    static void Describe(Schema<LevelRowSnap>& s);

    void Update() override;

    // The row's scroll value that puts card i at the viewport's left edge (after a layout).
    float CardValue(int card) const;
    // The card nearest to a scroll value.
    int NearestCard(float value) const;
    int CardCount() const;
    bool Gliding() const { return target_ >= 0; }

private:
    ScrollRect* Row() const;
    Scrollbar* Bar() const;
    bool Dragged() const;

    int target_ = -1;
    float written_ = -1.0f;  // the value this component last set; another writer cancels the glide
    bool wasDragged_ = false;
};

}  // namespace mf
