// The star rating on every fifth level: which ratings open the store page, what "Rated" keeps,
// the submit button's gate, and the two ways back to the success box.
#include <gtest/gtest.h>

#include "../ads/AdTestSupport.h"
#include "FrontendWorld.h"
#include "PlaySceneParts.h"
#include "ads/Ad_Manager.h"
#include "ads/Ids.h"
#include "core/GameManager.h"
#include "core/LevelFinisher.h"
#include "frontend/RateUsCanvas.h"
#include "platform/animation/Animator.h"

namespace mf {
namespace {

using test::Comp;
using test::Obj;

// A level controller with its boxes, the shipped rating canvas and an ad manager (the store
// page goes through it).
struct RateWorld : test::FrontendWorld {
    // The probe reads this flag through the world each time it is asked, so a test can go offline
    // after construction.
    bool online = true;
    Ad_Manager* ads = nullptr;

    // Level 4 is the first that asks for a rating: the question comes where the level number
    // modulo 5 is 4.
    explicit RateWorld(int level = 4) {
        runtime.device().SetReachabilityProbe([this] { return online; });
        test::ResetAds();
        Store::SetInt("Tutorial", 1);
        // Stored before the scene is loaded, so the controller finds its level when it starts.
        Store::SetInt("Level", level);
        Json ui = Json::array({Comp("RectTransform"), Comp("Image")});
        // The boxes start inactive, so a box found active later was brought up by the level's end
        // and not by the fixture.
        auto box = [&](const std::string& id) {
            Json o = Obj(id, ui);
            o["active"] = false;
            return o;
        };
        // A reference such as "@success#Image" names an object's id and the component on it, so
        // the ids given to box must match those in the GameManager's fields. The rating canvas is
        // cut from the shipped scene, which means renaming its objects there affects these tests.
        LoadText(test::SceneText(Json::array(
            {Obj("controller", {Comp("GameManager", {{"rateCanvas", "@RateUsCanvas#Canvas"},
                                                     {"SuccessBox", "@success#Image"},
                                                     {"SuccessFinalBox", "@final#Image"},
                                                     {"RateBox", "@rateBox#Image"}}),
                                Comp("LevelProgress"), Comp("LevelFinisher"), Comp("AudioSource")}),
             Obj("canvas", {Comp("Canvas")}, {box("success"), box("final"), box("rateBox")}),
             test::PlaySceneObject("RateUsCanvas")})));
        ads = &engine.CreateObject("Ads").AddComponent<Ad_Manager>();
        Frames(1);
    }
    // Ad_Manager::Instance is static and outlives this world's engine. Without the reset the next
    // world would start with the instance of this one.
    ~RateWorld() {
        test::DestroyAdWorld(engine);
        Ad_Manager::Instance.Reset();
    }
    // The rating canvas as the level end brings it up, after its first frame.
    RateUsCanvas& Show() {
        // Starts at the canvas itself, past the choice between rating and success box that
        // StayinParking leads to. The frame runs before the canvas is handed out, so tests see it
        // started.
        Get<LevelFinisher>("controller").ShowRateUsCanvas();
        Frames(1);
        return Get<RateUsCanvas>("RateUsCanvas");
    }
    int StarsShown() {
        int shown = 0;
        // Uses each star's own active flag, so the count does not depend on whether the panel or
        // canvas around the stars is shown.
        for (int i = 1; i <= 5; ++i) shown += Get("Star" + std::to_string(i) + "Filled").activeSelf() ? 1 : 0;
        return shown;
    }
    bool Active(const std::string& id) { return Get(id).activeInHierarchy(); }
    const std::vector<std::string>& Opened() { return runtime.device().OpenedAddresses(); }
};

TEST(RateUsCanvasTest, FourStarsOrMoreOpenTheStorePageAndEveryRatingIsRemembered) {
    struct Case {
        int stars;
        bool storePage;
    };
    // Three and four stars lie on either side of the threshold; one and five are the ends of the
    // range.
    for (const Case c : {Case{1, false}, Case{3, false}, Case{4, true}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        RateWorld w;
        RateUsCanvas& rating = w.Show();
        rating.PickStar(c.stars);
        rating.SubmitRating();
        EXPECT_EQ(Store::GetInt("Rated"), 1);
        const std::string storePage = "market://details?id=" + Ids::GAME_PACKAGE;
        EXPECT_EQ(w.Opened(), c.storePage ? std::vector<std::string>{storePage} : std::vector<std::string>{});
        EXPECT_FALSE(w.Active("StarPanel"));
        EXPECT_TRUE(w.Active("FeedbackPanel"));
        EXPECT_FALSE(w.Active("success")) << "the thank-you panel comes first";
    }
}

TEST(RateUsCanvasTest, SubmitWaitsForAPickAndAPickReplacesTheLast) {
    RateWorld w;
    RateUsCanvas& rating = w.Show();
    Button& submit = w.Get<Button>("RateSubmit");
    EXPECT_FALSE(submit.IsInteractable());
    EXPECT_EQ(w.StarsShown(), 0);
    // The animation runs until the first pick, which moves the animator to StopRateUs.
    EXPECT_EQ(w.Get<Animator>("RateUsCanvas").currentStateName(), "RateUs");

    rating.PickStar(2);
    EXPECT_TRUE(submit.IsInteractable());
    EXPECT_EQ(w.Get<Animator>("RateUsCanvas").currentStateName(), "StopRateUs");
    EXPECT_EQ(w.StarsShown(), 2);
    rating.PickStar(4);
    EXPECT_EQ(w.StarsShown(), 4);
    // The count alone would accept any four stars; this checks that they are the first four.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(w.Get("Star" + std::to_string(i) + "Filled").activeSelf(), i <= 4) << i;
    EXPECT_EQ(rating.Picked(), 4);
}

TEST(RateUsCanvasTest, APickOutsideTheStarsOrASubmitWithoutOneChangesNothing) {
    RateWorld w;
    RateUsCanvas& rating = w.Show();
    // Submitted while Picked is still 0, so the call must leave the star panel up and write
    // nothing. The picks after it lie just outside 1 to 5, plus a negative one.
    rating.SubmitRating();
    for (int bad : {0, -1, 6}) rating.PickStar(bad);
    EXPECT_EQ(rating.Picked(), 0);
    EXPECT_EQ(w.StarsShown(), 0);
    EXPECT_FALSE(w.Get<Button>("RateSubmit").IsInteractable());
    // Checks for the key itself, since reading a stored 0 would look the same as no rating at all.
    EXPECT_FALSE(Store::HasKey("Rated"));
    EXPECT_TRUE(w.Active("StarPanel"));
}

TEST(RateUsCanvasTest, LaterAndDoneLeadToTheSuccessBoxButOnlyARatingEndsTheQuestion) {
    for (bool rate : {false, true}) {
        SCOPED_TRACE(rate ? "RatingDone" : "Later");
        // Carries the answer out of the block below. The first world must be gone before the next
        // is built, because its destructor resets the shared ad manager instance.
        int rated = 0;
        {
            RateWorld w;
            Store::SetInt("PlayerCoins", 40);
            RateUsCanvas& rating = w.Show();
            if (rate) {
                rating.PickStar(3);
                rating.SubmitRating();
                rating.RatingDone();
            } else {
                rating.Later();
            }
            EXPECT_FALSE(w.Active("RateUsCanvas"));
            EXPECT_TRUE(w.Active("success"));
            // The 40 coins stored above plus 500 for the success. Both ways back must pay this
            // once, whether or not a rating was given.
            EXPECT_EQ(Store::GetInt("PlayerCoins"), 540);
            EXPECT_EQ(Store::GetInt("Rated"), rate ? 1 : 0);
            rated = Store::GetInt("Rated");
        }

        // The next rating level asks again only if nothing was submitted.
        RateWorld next(9);
        // Written only after a rating, so the Later case meets a store without the key. It must be
        // in place before StayinParking, where the question is decided.
        if (rated != 0) Store::SetInt("Rated", rated);
        next.Get<LevelFinisher>("controller").StayinParking();
        next.Frames(1);
        EXPECT_EQ(next.Active("RateUsCanvas"), !rate);
        EXPECT_EQ(next.Active("success"), rate);
    }
}

TEST(RateUsCanvasTest, OfflineAFourStarRatingOpensNothingYetCountsAsRated) {
    RateWorld w;
    // Set before the rating is submitted, when the connection matters.
    w.online = false;
    RateUsCanvas& rating = w.Show();
    rating.PickStar(4);
    rating.SubmitRating();
    EXPECT_TRUE(w.Opened().empty());
    // The rating counts although no page opened, so the player is not asked again.
    EXPECT_EQ(Store::GetInt("Rated"), 1);
}

}  // namespace
}  // namespace mf
