// The share button and the cross-promotion banners: what reaches the share sheet and when, the
// banners' rotation through a run, and which store page a banner opens.
#include <gtest/gtest.h>

#include "FrontendWorld.h"
#include "PlaySceneParts.h"
#include "frontend/Share.h"
#include "frontend/SuccessBanner.h"
#include "platform/device/DeviceServices.h"

namespace mf {
namespace {

using test::Comp;
using test::Obj;

// Builds small JSON scenes with banners or a share button and reads back what the device services
// recorded: opened addresses, the last share, the clipboard and the notices. A banner takes its
// picture after it is switched on, from a static counter, BannerNo, that outlives scenes and
// worlds. Pictures and app ids are paired by index, so the picture a banner took also decides the
// store page it opens.
const Json kPictures = {"pictures/banners/banner0.bmp", "pictures/banners/banner1.bmp",
                        "pictures/banners/banner2.bmp"};

// The object starts inactive, so a test chooses when, and in which order, banners take their
// pictures. SuccessBanner must stay the third component, since a test below replaces its pictures
// through index 2.
Json Banner(const std::string& id, const Json& urls = Json{"com.a.one", "com.b.two", "com.c.three"}) {
    Json o = Obj(
        id,
        {Comp("RectTransform"), Comp("Image"),
         Comp("SuccessBanner",
              {{"BannerImage", "@" + id + "#Image"}, {"BannerSprites", kPictures}, {"Bannerurl", urls}})});
    o["active"] = false;
    return o;
}

// The probe reads online through this, so a test can go offline at any moment. BannerNo is reset
// at both ends because it is static: without that, a test's first picture would depend on the
// tests run before it.
struct LinkWorld : test::FrontendWorld {
    bool online = true;
    LinkWorld() {
        runtime.device().SetReachabilityProbe([this] { return online; });
        SuccessBanner::BannerNo = 0;
    }
    ~LinkWorld() { SuccessBanner::BannerNo = 0; }
    SuccessBanner& Banner(const std::string& id) { return Get<SuccessBanner>(id); }
    // Switches a banner on and lets it take its picture.
    SuccessBanner& Show(const std::string& id) {
        Get(id).SetActive(true);
        Frames(1);
        return Banner(id);
    }
    const std::vector<std::string>& Opened() { return runtime.device().OpenedAddresses(); }
};

TEST(SuccessBannerTest, EachNewBannerShowsTheNextPictureAndTheRotationWraps) {
    LinkWorld w;
    w.LoadText(test::SceneText({Banner("b0"), Banner("b1"), Banner("b2"), Banner("b3")}));
    // Four banners share three pictures, so the fourth wraps to 0 and leaves BannerNo at 1, the
    // picture due next.
    const int expected[] = {0, 1, 2, 0};
    for (int i = 0; i < 4; ++i) {
        const std::string id = "b" + std::to_string(i);
        SuccessBanner& banner = w.Show(id);
        EXPECT_EQ(banner.Shown(), expected[i]) << id;
        EXPECT_EQ(w.Get<Image>(id).picture.name, kPictures[static_cast<std::size_t>(expected[i])]) << id;
    }
    EXPECT_EQ(SuccessBanner::BannerNo, 1);
}

TEST(SuccessBannerTest, TheRotationCarriesOverIntoTheNextScene) {
    LinkWorld w;
    w.LoadText(test::SceneText({Banner("b0")}));
    w.Show("b0");
    // This is a new b0 in a new scene; it gets picture 1 because the counter is not reset by a
    // load.
    w.LoadText(test::SceneText({Banner("b0")}));
    EXPECT_EQ(w.Show("b0").Shown(), 1);
}

TEST(SuccessBannerTest, ABannerOpensTheStorePageOfItsOwnPictureWithoutAConnectionCheck) {
    LinkWorld w;
    w.online = false;
    w.LoadText(test::SceneText({Banner("b0"), Banner("b1")}));
    SuccessBanner& first = w.Show("b0");
    // Both banners are shown before either link is used, so BannerNo is 2 by then. Working from
    // the counter alone, the first banner would open com.b.two as well; it has to remember index
    // 0.
    SuccessBanner& second = w.Show("b1");
    second.BannerLink();  // BannerNo − 1: the latest banner's picture
    first.BannerLink();   // still its own picture, not the latest one's
    EXPECT_EQ(w.Opened(),
              (std::vector<std::string>{"market://details?id=com.b.two", "market://details?id=com.a.one"}));
}

TEST(SuccessBannerTest, AMissingOrMalformedAppOrNoPicturesOpensNothing) {
    struct Case {
        const char* name;
        Json urls;
        Json pictures;
    };
    // Each row breaks the link differently: no id at index 0, an id that would add a parameter to
    // the store address, an empty id, and no picture to pair with an id. Each must leave a log
    // entry and open nothing.
    const Case cases[] = {
        {"no app for the picture", Json::array(), kPictures},
        {"an address in disguise", Json{"com.a&referrer=x"}, kPictures},
        {"an empty id", Json{""}, kPictures},
        {"no pictures", Json{"com.a.one"}, Json::array()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkWorld w;
        Json banner = Banner("b0", c.urls);
        banner["components"][2]["fields"]["BannerSprites"] = c.pictures;
        w.LoadText(test::SceneText({banner}));
        w.Show("b0").BannerLink();
        EXPECT_TRUE(w.Opened().empty());
        EXPECT_FALSE(w.log.empty()) << "the fault is reported";
    }
}

TEST(SuccessBannerTest, TheShippedBannersHaveAnAppForEveryPicture) {
    const std::vector<std::string> apps = SuccessBanner::BuildPackages();
    for (const char* id : {"SuccessBanner", "SuccessFinalBanner"}) {
        const Json banner = test::PlaySceneObject(id);
        for (const Json& component : banner["components"]) {
            if (component["type"] != "SuccessBanner") continue;
            EXPECT_EQ(component["fields"]["BannerSprites"].size(), 3u) << id;
            // A Bannerurl in the scene data would be a second list to keep in step with
            // BuildPackages, whose three ids must match the three pictures.
            EXPECT_FALSE(component["fields"].contains("Bannerurl")) << id << ": the build names the apps";
        }
    }
    ASSERT_EQ(apps.size(), 3u);
    for (const std::string& app : apps) EXPECT_TRUE(SuccessBanner::PackageIdLooksRight(app)) << app;
}

TEST(ShareTest, TheShareSheetGetsTheTextAfterTwoEndsOfFrame) {
    LinkWorld w;
    w.LoadText(test::SceneText({Obj("share", {Comp("Share", {{"subject", "Try this"}})})}));
    DeviceServices& device = w.runtime.device();
    w.Get<Share>("share").ShareGame();
    w.Frames(1);
    EXPECT_FALSE(device.LastShare().has_value()) << "one end of frame is not enough";
    w.Frames(1);
    ASSERT_TRUE(device.LastShare().has_value());
    const ShareRequest& sent = *device.LastShare();
    EXPECT_EQ(sent.action, "android.intent.action.SEND");
    EXPECT_EQ(sent.type, "text/plain");
    EXPECT_EQ(sent.chooserTitle, "Share Via");
    const std::string body = sent.extras.at(ShareRequest::kExtraText);
    // A match of rfind at position 0 means the text starts with this prefix.
    EXPECT_EQ(body.rfind("https://", 0), 0u) << body;
    EXPECT_TRUE(body.ends_with("/store/apps/details?id=com.pellwyn.grovehart")) << body;
    // Comparing the whole map also catches an extra entry, which lookups by key would miss.
    EXPECT_EQ(sent.extras, (std::map<std::string, std::string>{{ShareRequest::kExtraSubject, "Try this"},
                                                               {ShareRequest::kExtraTitle, "TITLE"},
                                                               {ShareRequest::kExtraText, body}}));
    // On the desktop the text lands on the clipboard, and the player is told.
    EXPECT_EQ(device.Clipboard(), body);
    ASSERT_EQ(device.NoticeLog().size(), 1u);
    EXPECT_NE(device.NoticeLog()[0].find(body), std::string::npos);
    w.Frames(3);
    EXPECT_EQ(device.NoticeLog().size(), 1u) << "one press, one share";
}

TEST(ShareTest, ASwitchedOffShareButtonSharesNothing) {
    LinkWorld w;
    Json share = Obj("share", {Comp("Share")});
    share["active"] = false;
    w.LoadText(test::SceneText({share}));
    w.Get<Share>("share").ShareGame();
    // Three frames are one more than a share needs, so a late one would show up.
    w.Frames(3);
    EXPECT_FALSE(w.runtime.device().LastShare().has_value());
}

}  // namespace
}  // namespace mf
