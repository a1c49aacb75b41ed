// The success boxes give Share, the video offer, "x2 coins", the reward text and the next and
// replay buttons each a place of their own: laid out from a portrait window to an ultra-wide
// screen, no two of a box's parts overlap, each button's label stays on its button and
// everything stays on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrontendWorld.h"
#include "PlaySceneParts.h"
#include "ScreenSizes.h"
#include "platform/GameObject.h"
#include "platform/ui/Ui.h"

namespace mf {
namespace {

struct Part {
    std::string name;
    Rect rect;
};

// The box's own parts (its children), each with the rectangle it got.
std::vector<Part> PartsOf(GameObject& box) {
    std::vector<Part> parts;
    for (std::size_t i = 0; i < box.ChildCount(); ++i) {
        GameObject& child = box.Child(i);
        const RectTransform* rect = child.GetComponent<RectTransform>();
        if (child.activeSelf() && rect) parts.push_back({child.name, rect->ScreenRect()});
    }
    return parts;
}

std::vector<std::string> Crowded(GameObject& box, test::ScreenSize screen) {
    std::vector<std::string> wrong;
    const std::vector<Part> parts = PartsOf(box);
    for (std::size_t a = 0; a < parts.size(); ++a) {
        if (!test::Inside(parts[a].rect, screen))
            wrong.push_back(test::Describe(parts[a].name + " off the screen", parts[a].rect));
        for (std::size_t b = a + 1; b < parts.size(); ++b)
            if (test::Overlap(parts[a].rect, parts[b].rect))
                wrong.push_back(parts[a].name + " over " + parts[b].name);
    }
    // A label (a text below a part) stays on its part.
    for (std::size_t i = 0; i < box.ChildCount(); ++i) {
        GameObject& part = box.Child(i);
        const RectTransform* outer = part.GetComponent<RectTransform>();
        std::vector<Text*> labels;
        part.GetComponentsInChildren(labels);
        for (const Text* label : labels) {
            const Rect r = label->gameObject().GetComponent<RectTransform>()->ScreenRect();
            const Rect o = outer->ScreenRect();
            if (r.min.x < o.min.x - test::kLayoutSlack || r.min.y < o.min.y - test::kLayoutSlack ||
                r.max.x > o.max.x + test::kLayoutSlack || r.max.y > o.max.y + test::kLayoutSlack)
                wrong.push_back(test::Describe(label->gameObject().name + " outside " + part.name, r));
        }
    }
    return wrong;
}

TEST(SuccessBoxLayout, EveryPartOfTheSuccessBoxesHasAPlaceOfItsOwn) {
    const struct {
        const char* box;
        std::vector<std::string> parts;  // what must be there
    } boxes[] = {
        {"SuccessBox",
         {"SuccessBoxTitle", "SuccessRewardText", "SuccessShareButton", "SuccessVideoButton",
          "SuccessDoubleButton", "SuccessNextButton", "SuccessReplayButton", "SuccessBanner"}},
        {"SuccessFinalBox",
         {"SuccessFinalBoxTitle", "SuccessFinalRewardText", "SuccessFinalVideoButton",
          "SuccessFinalDoubleButton", "SuccessFinalNextButton", "SuccessFinalReplayButton",
          "SuccessFinalBanner"}},
    };
    test::FrontendWorld w;
    Store::SetInt("Tutorial", 1);
    w.LoadText(test::PlaySceneText());
    w.Frames(1);
    for (const auto& c : boxes) {
        GameObject& box = w.Get(c.box);
        box.SetActive(true);
        for (const std::string& part : c.parts) w.Get(part).SetActive(true);
        for (const test::ScreenSize screen : test::kScreens) {
            SCOPED_TRACE(std::string(c.box) + " at " + screen.Name());
            test::SetScreen(w, screen);
            w.ui().Layout();
            EXPECT_EQ(PartsOf(box).size(), c.parts.size());
            EXPECT_EQ(Crowded(box, screen), std::vector<std::string>{});
        }
        box.SetActive(false);
    }
}

}  // namespace
}  // namespace mf
