/*
 * Glides a horizontal scroll row to whole cards. Update turns a finished drag or a wheel notch
 * into a target card, then moves the scrollbar part of the way there each frame until it arrives.
 * Because target_ and written_ carry the glide between frames, a drag or a value set by other code
 * can be noticed and ends it.
 */
#include "frontend/LevelRowSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/ui/UiSystem.h"

namespace mf {
namespace {

const RectTransform* RectOf(const GameObject& o) { return o.GetComponent<RectTransform>(); }

}  // namespace

void LevelRowSnap::Describe(Schema<LevelRowSnap>& s) { s.Field("scroll", &LevelRowSnap::scroll); }

ScrollRect* LevelRowSnap::Row() const {
    if (ScrollRect* r = scroll.Get()) return r;
    return gameObject().GetComponent<ScrollRect>();
}

Scrollbar* LevelRowSnap::Bar() const {
    ScrollRect* row = Row();
    return row ? row->horizontalScrollbar.Get() : nullptr;
}

bool LevelRowSnap::Dragged() const {
    Engine* engine = Engine::Current();
    const UiSystem* ui = engine ? engine->GetService<UiSystem>() : nullptr;
    const ScrollRect* row = Row();
    // Without an engine, a UI service or a row, this counts as not dragged.
    return ui && row && ui->IsDragging(*row);
}

int LevelRowSnap::CardCount() const {
    const ScrollRect* row = Row();
    const RectTransform* content = row ? row->content.Get() : nullptr;
    if (!content) return 0;
    int n = 0;
    // Inactive cards are left out of the count.
    for (std::size_t i = 0; i < content->gameObject().ChildCount(); ++i)
        if (content->gameObject().Child(i).activeSelf()) ++n;
    return n;
}

float LevelRowSnap::CardValue(int card) const {
    const ScrollRect* row = Row();
    const RectTransform* content = row ? row->content.Get() : nullptr;
    const GameObject* viewport = content ? content->gameObject().Parent() : nullptr;
    if (!content || !viewport || !RectOf(*viewport) || card < 0 || card >= CardCount()) return 0.0f;
    const GameObject& contentObject = content->gameObject();
    const RectTransform* first = RectOf(contentObject.Child(0));
    const RectTransform* wanted = RectOf(contentObject.Child(static_cast<std::size_t>(card)));
    // Only the part of the content wider than the viewport can scroll; when everything fits, the
    // range is not positive and each card maps to 0.
    const float range = content->ScreenRect().width() - RectOf(*viewport)->ScreenRect().width();
    if (!first || !wanted || range <= 0.0f) return 0.0f;
    // Subtracting the first card's edge cancels the current scroll position. With content 2000
    // wide and a viewport of 800 the range is 1200, so a card 600 along gives 0.5 and one 1500
    // along is held at 1.
    return std::clamp((wanted->ScreenRect().min.x - first->ScreenRect().min.x) / range, 0.0f, 1.0f);
}

int LevelRowSnap::NearestCard(float value) const {
    int best = 0;
    // Larger than any distance between two values from 0 to 1, so the first card is accepted.
    float bestDistance = 2.0f;
    for (int i = 0; i < CardCount(); ++i) {
        const float d = std::fabs(CardValue(i) - value);
        // The small margin makes ties go to the earlier card, which matters near the end where
        // several cards share the value 1.
        if (d < bestDistance - 1e-5f) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void LevelRowSnap::Update() {
    Scrollbar* bar = Bar();
    if (!bar || CardCount() == 0) return;
    const float value = bar->value();
    if (target_ >= 0 && std::fabs(value - written_) > 1e-4f) target_ = -1;  // the page buttons moved it

    const bool dragged = Dragged();
    if (dragged) target_ = -1;
    // True only in the frame the drag ends, so the nearest card is chosen once per release.
    if (wasDragged_ && !dragged) target_ = NearestCard(value);
    wasDragged_ = dragged;

    // Wheel away from the player: back towards the first level; towards: on to later ones.
    if (const float wheel = Input::mouseWheel(); wheel != 0.0f && !dragged) {
        // Counting from the running target lets quick notches add up: a notch during a glide to
        // card 2 leads on to card 3.
        const int from = target_ >= 0 ? target_ : NearestCard(value);
        const int step = wheel > 0.0f ? -1 : 1;
        // Even a slight turn moves one card, as 0.3 rounds to 0 and is raised to 1.
        int to = std::clamp(from + step * std::max(1, static_cast<int>(std::lround(std::fabs(wheel)))), 0,
                            CardCount() - 1);
        // Cards near the end share the row's last position; skip to one that moves the row.
        while (to > 0 && to < CardCount() - 1 && std::fabs(CardValue(to) - CardValue(from)) < 1e-4f)
            to += step;
        target_ = to;
    }
    if (target_ < 0) return;

    const float goal = CardValue(target_);
    // The exponential makes the speed independent of the frame rate: about 21% of the way in one
    // frame at 60 per second, and the same 37% after two of those as after one at 30. Unscaled
    // time keeps the glide going while the game is paused.
    const float share = 1.0f - std::exp(-kGlideRate * Time::unscaledDeltaTime());
    float next = value + (goal - value) * share;
    // The approach alone would never quite arrive, so the last thousandth is jumped; this also
    // makes the exact comparison below valid.
    if (std::fabs(goal - next) < 1e-3f) next = goal;
    bar->SetValue(next);
    // Read back from the bar, so an adjustment made by the bar itself is not mistaken for another
    // writer.
    written_ = bar->value();
    if (next == goal) target_ = -1;
}

}  // namespace mf
