// Opening addresses, sharing, reachability and the day of the year.
#include <gtest/gtest.h>

#include "../ui/UiTestSupport.h"

namespace mf::test {
namespace {

// Stands in for the platform: the launcher only records the argument list it is given and reports
// success, so no program is started. Both callbacks hold this, so the world must stay where it was
// built while the device services can still call them.
struct DeviceWorld : UiWorld {
    std::vector<std::vector<std::string>> launched;
    // The probe reads this at each call, so a test can change it after construction.
    bool marketHandler = true;
    DeviceServices& device() { return runtime.device(); }
    DeviceWorld() {
        device().SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
        device().SetSchemeProbe([this](const std::string&) { return marketHandler; });
    }
};

TEST(DeviceServicesTest, OnlyStoreAndSecureWebAddressesAreHandedToTheOpener) {
    struct Case {
        const char* address;
        bool opened;
    };
    // Each refused entry fails for its own reason: a plain http, file or javascript scheme, a
    // space or newline inside, a leading dash that a program could take for an option, or nothing
    // after the scheme. The capital MARKET case pins down that the scheme is compared
    // case-sensitively.
    const Case cases[] = {
        {"market://details?id=com.ovantic.marrowfen", true},
        {"https://play.example.org/store/apps/details?id=com.pellwyn.grovehart", true},
        {"market://search?q=pub:Quellmark", true},
        {"http://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"--version", false},
        {"https://", false},
        {"market:", false},
        {"MARKET://details?id=x", false},
        {"", false},
    };
    DeviceWorld w;
    for (const Case& c : cases) {
        // Without this an accepted address from an earlier case would make the next refusal look
        // launched.
        w.launched.clear();
        EXPECT_EQ(w.device().OpenAddress(c.address), c.opened) << c.address;
        if (c.opened) {
            // One program, one argument: the address is never seen by a shell.
            EXPECT_EQ(w.launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.address}}))
                << c.address;
        } else {
            EXPECT_TRUE(w.launched.empty()) << c.address;
        }
    }
    // Length is limited too: this address is 10 + 3000 = 3010 characters and has an accepted
    // scheme.
    EXPECT_FALSE(DeviceServices::AllowedAddress("https://x/" + std::string(3000, 'a')));
}

TEST(DeviceServicesTest, WithoutAStoreAppTheStoresWebPageOpens) {
    const struct {
        const char* market;
        const char* web;
    } cases[] = {
        {"market://details?id=com.ovantic.marrowfen",
         "https://play.example.org/store/apps/details?id=com.ovantic.marrowfen"},
        {"market://search?q=pub:Quellmark", "https://play.example.org/store/search?q=pub:Quellmark"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.market);
        DeviceWorld w;
        w.marketHandler = false;
        w.device().SetStoreWebHost("play.example.org");
        EXPECT_TRUE(w.device().OpenAddress(c.market));
        EXPECT_EQ(w.launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.web}}));
        EXPECT_TRUE(w.device().ActiveNotices().empty());
    }
    // A market address other than the two kinds above has no web page, which is reported as an
    // empty string.
    EXPECT_EQ(DeviceServices::WebStoreAddress("market://dev?id=x", "play.example.org"), "");
}

TEST(DeviceServicesTest, StoreAddressNothingCanOpenBecomesANoticeWithoutTheAddress) {
    DeviceWorld w;
    w.marketHandler = false;  // and no web host to fall back on
    // Showing a notice counts as handling the address, so the result is true although nothing is
    // launched.
    EXPECT_TRUE(w.device().OpenAddress("market://details?id=com.ovantic.marrowfen"));
    EXPECT_TRUE(w.launched.empty());
    // An assertion that ends the test here, because the next lines index the first notice.
    ASSERT_EQ(w.device().ActiveNotices().size(), 1u);
    EXPECT_EQ(w.device().ActiveNotices()[0].find("market:"), std::string::npos);
    EXPECT_EQ(w.device().ActiveNotices()[0].find("com.ovantic"), std::string::npos);
    // The notice is drawn over everything (when there is a renderer), and goes away after a while.
    w.runtime.ui().SetDrawn(true);
    // The draw list is read after a frame has run with drawing switched on.
    w.engine.Frame(0.1f);
    EXPECT_FALSE(w.engine.uiDrawList().batches.empty());
    test::StepFrames(w.engine, 70);
    EXPECT_TRUE(w.device().ActiveNotices().empty());
}

TEST(DeviceServicesTest, ShareCopiesTheTextAndSaysSo) {
    DeviceWorld w;
    ShareRequest request;
    request.extras[ShareRequest::kExtraSubject] = "Marrowfen";
    request.extras[ShareRequest::kExtraTitle] = "TITLE";
    request.extras[ShareRequest::kExtraText] =
        "https://play.example.org/store/apps/details?id=com.pellwyn.grovehart";
    // Only the extras were set above, so the action, type and chooser title checked below are
    // filled in without the caller.
    Device::Share(request);
    EXPECT_EQ(w.device().Clipboard(), request.extras[ShareRequest::kExtraText]);
    ASSERT_TRUE(w.device().LastShare());
    EXPECT_EQ(w.device().LastShare()->action, "android.intent.action.SEND");
    EXPECT_EQ(w.device().LastShare()->type, "text/plain");
    EXPECT_EQ(w.device().LastShare()->chooserTitle, "Share Via");
    ASSERT_EQ(w.device().NoticeLog().size(), 1u);
    EXPECT_NE(w.device().NoticeLog()[0].find("clipboard"), std::string::npos);
}

TEST(DeviceServicesTest, OfflineForcesUnreachableAndTheOtherServicesAnswer) {
    DeviceWorld w;
    // The probe answers true throughout, so the later false can only come from the offline switch.
    w.device().SetReachabilityProbe([] { return true; });
    EXPECT_TRUE(Device::InternetReachable());
    w.device().SetOffline(true);
    EXPECT_FALSE(Device::InternetReachable());

    // Read before a source is set. The count starts at 1, and 366 allows for leap years.
    const int today = Device::DayOfYear();
    EXPECT_GE(today, 1);
    EXPECT_LE(today, 366);
    w.device().SetDayOfYearSource([] { return 42; });
    EXPECT_EQ(Device::DayOfYear(), 42);

    Device::KeepScreenOn(true);
    EXPECT_TRUE(w.device().ScreenKeptAwake());
    EXPECT_FALSE(w.device().QuitRequested());
    // Quitting only raises a request that can be read back; the process runs on.
    Device::Quit();
    EXPECT_TRUE(w.device().QuitRequested());
}

}  // namespace
}  // namespace mf::test
