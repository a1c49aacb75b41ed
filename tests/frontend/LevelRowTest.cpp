// The shipped level selector's row: the wheel steps it a card at a time, a drag let go between
// cards glides on to the nearest one, the page buttons still move it as they did, and a locked
// card says why it does not open.
#include <gtest/gtest.h>

#include "MenuWorld.h"
#include "frontend/LevelManager.h"
#include "frontend/LevelRowSnap.h"

namespace mf {
namespace {

// Opens the shipped selector and moves its row by wheel, finger and page button, reading the
// outcome from the scroll bar's value. Wheel and Drag end with Settle, 1.2 s of frames in which
// LevelRowSnap's glide can finish. Tests compare the value with the snap's own CardValue for a
// card, so they hold no fixed positions.
struct Row : test::MenuWorld {
    Row() {
        Open("LevelSelector");
        Frames(2, 0.02f);
    }
    LevelRowSnap& Snap() { return Get<LevelRowSnap>("LevelRow"); }
    float Value() { return Get<Scrollbar>("LevelScrollbar").value(); }
    void Settle() { Frames(60, 0.02f); }
    void Wheel(float notches) {
        input().AddWheel(notches);
        Settle();
    }
    // A finger on a card, moved left by a share of the distance between two cards, let go.
    void Drag(const std::string& card, float cards) {
        // Laid out first, so the rectangles read below are current.
        ui().Layout();
        // The distance between the left edges of two neighbours, which includes any gap between
        // the cards.
        const float stride = Get("Level01").GetComponent<RectTransform>()->ScreenRect().min.x -
                             Get("Level00").GetComponent<RectTransform>()->ScreenRect().min.x;
        glm::vec2 at = Get(card).GetComponent<RectTransform>()->ScreenRect().center();
        ui().PointerDown(7, at);
        Frames(1, 0.02f);
        // Four equal moves with a frame after each, so the row follows a moving finger; for 0.7
        // cards each move is 0.175 of the stride. Moving left brings up later cards.
        for (int i = 0; i < 4; ++i) {
            at.x -= stride * cards / 4.0f;
            ui().PointerMove(7, at);
            Frames(1, 0.02f);
            EXPECT_FALSE(Snap().Gliding()) << "no glide under the finger";
        }
        ui().PointerUp(7, at);
        Settle();
    }
};

// The steps build on one another in one world. Negative notches go to later cards: -1 and -1 reach
// card 2, -2 reaches 4, 1 goes back to 3, 3 to 0, and the last 1 stays at 0 because the row has
// ended.
TEST(LevelRowTest, TheWheelStepsTheRowOneCardANotch) {
    Row w;
    ASSERT_FLOAT_EQ(w.Value(), 0.0f);
    const struct {
        float notches;
        int card;
    } steps[] = {{-1, 1}, {-1, 2}, {-2, 4}, {1, 3}, {3, 0}, {1, 0}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.card);
        w.Wheel(s.notches);
        EXPECT_NEAR(w.Value(), w.Snap().CardValue(s.card), 1e-4f);
        EXPECT_FALSE(w.Snap().Gliding());
    }
    // Rules out that the comparisons above passed only because every card had the value 0.
    EXPECT_GT(w.Snap().CardValue(1), 0.0f);
    // One notch a frame with no settling between, so new notches arrive while the row is still
    // gliding.
    for (int i = 0; i < 40; ++i) w.input().AddWheel(-1), w.Frames(1, 0.02f);
    w.Settle();
    EXPECT_FLOAT_EQ(w.Value(), 1.0f) << "the far end stops the row";
}

TEST(LevelRowTest, ADragLetGoBetweenCardsSettlesOnTheNearest) {
    const struct {
        const char* what;
        float cards;
        int settles;
    } cases[] = {
        {"less than half a card: back", 0.3f, 0},
        {"more than half: on to the next", 0.7f, 1},
        {"two and a bit", 2.2f, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new row for each case, so each drag starts from card 0.
        Row w;
        w.Drag("Level02", c.cards);
        EXPECT_NEAR(w.Value(), w.Snap().CardValue(c.settles), 1e-4f);
        EXPECT_EQ(w.Scene(), "LevelSelector") << "a drag is no choice of a level";
    }
}

TEST(LevelRowTest, ThePageButtonsStillMoveTheRowAndTheGlideGivesWay) {
    Row w;
    w.input().AddWheel(-1);
    // Only two frames, so the glide is still under way when the button is tapped.
    w.Frames(2, 0.02f);
    ASSERT_TRUE(w.Snap().Gliding());
    w.Tap("NextButton");
    EXPECT_FALSE(w.Snap().Gliding()) << "the button's move is not undone";
    const float paged = w.Value();
    w.Settle();
    EXPECT_FLOAT_EQ(w.Value(), paged);
}

TEST(LevelRowTest, ALockedCardSaysWhichDayOpensItAndAnOpenOneSaysNothing) {
    Row w;
    Store::SetInt("SavedLevel", 1);
    // Row has already opened the selector once; it is opened again so that the level stored above
    // takes effect.
    w.Open("LevelSelector");
    w.Tap("Level03");
    EXPECT_EQ(w.device().ActiveNotices(), std::vector<std::string>{LevelManager::LockedMessage(3)});
    EXPECT_EQ(LevelManager::LockedMessage(3), "Day 4 opens once day 3 is won.");
    EXPECT_EQ(w.Scene(), "LevelSelector");
    EXPECT_EQ(Store::GetInt("Level"), 0) << "no level chosen";
    // 150 frames are 3 s, by which time the notice must be gone.
    w.Frames(150, 0.02f);
    EXPECT_TRUE(w.device().ActiveNotices().empty()) << "the notice goes";
    w.Tap("Level01");
    EXPECT_TRUE(w.device().ActiveNotices().empty());
    EXPECT_EQ(Store::GetInt("Level"), 1);
}

}  // namespace
}  // namespace mf
