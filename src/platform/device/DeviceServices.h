#pragma once
// The device services the game calls: keep the screen awake, quit, open an address, the local
// date's day of the year, internet reachability and the share sheet, each with a local desktop
// implementation.
//
// Opening an address runs the system opener with an argument vector (never a shell) and only
// for the schemes the game uses, "market:" and "https:". A store address that nothing on the
// desktop can open is shown to the player as a notice instead. A share request copies its text
// to the clipboard and says so in a notice.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/EngineService.h"

namespace mf {

class Engine;

// What the phone's share sheet would be given (an "android.content.Intent" wrapped in a chooser).
struct ShareRequest {
    static constexpr const char* kActionSend = "android.intent.action.SEND";
    static constexpr const char* kExtraSubject = "android.intent.extra.SUBJECT";
    static constexpr const char* kExtraTitle = "android.intent.extra.TITLE";
    static constexpr const char* kExtraText = "android.intent.extra.TEXT";
    std::string action = kActionSend;
    std::string type = "text/plain";
    std::map<std::string, std::string> extras;
    std::string chooserTitle = "Share Via";
};

class DeviceServices : public EngineService {
public:
    // Runs a program from an argument vector; false when it could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
    // Whether something on this machine opens addresses of a scheme ("market").
    using SchemeProbe = std::function<bool(const std::string& scheme)>;

    struct Options {
        bool offline = false;   // --offline
        bool headless = false;  // nothing is launched; addresses are logged and recorded
    };

    DeviceServices(Engine& engine, Options options);
    ~DeviceServices() override;

    // Checks an address: allowed scheme, no spaces or control characters, sane length.
    static bool AllowedAddress(const std::string& address, std::string* why = nullptr);
    // Opens an allowed address; a refused one is logged. True when it was handed on (to the
    // opener, or to the player as a notice).
    bool OpenAddress(const std::string& address);
    const std::vector<std::string>& OpenedAddresses() const { return opened_; }

    void KeepScreenAwake(bool awake);
    bool ScreenKeptAwake() const { return keepAwake_; }

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // 1 on the first of January of the local date.
    int DayOfYear() const;

    bool InternetReachable() const;
    void SetOffline(bool offline) { options_.offline = offline; }

    void Share(const ShareRequest& request);
    const std::optional<ShareRequest>& LastShare() const { return lastShare_; }
    std::string Clipboard() const;

    // A line shown to the player over everything for a few seconds.
    void ShowNotice(const std::string& text, float seconds = 4.0f);
    std::vector<std::string> ActiveNotices() const;
    const std::vector<std::string>& NoticeLog() const { return noticeLog_; }

    // Test seams.
    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }
    void SetSchemeProbe(SchemeProbe probe) { probe_ = std::move(probe); }
    // Where the store's web pages live ("play.example.org"); market: addresses open there in a
    // browser when no store app can take them.
    void SetStoreWebHost(std::string host) { storeWebHost_ = std::move(host); }
    // The web page of a market: details or search address on a host ("" for any other).
    static std::string WebStoreAddress(const std::string& market, const std::string& host);
    void SetDayOfYearSource(std::function<int()> source) { dayOfYear_ = std::move(source); }
    void SetReachabilityProbe(std::function<bool()> probe) { reachable_ = std::move(probe); }

    void SampleInput() override;

    // Real implementations, used unless replaced.
    static bool AnyInterfaceUp();
    static bool SchemeHasHandler(const std::string& scheme);

private:
    bool Spawn(const std::vector<std::string>& argv);

    Engine& engine_;
    Options options_;
    Launcher launcher_;
    SchemeProbe probe_;
    std::string storeWebHost_;
    std::function<int()> dayOfYear_;
    std::function<bool()> reachable_;
    bool keepAwake_ = false;
    bool quitRequested_ = false;
    std::vector<std::string> opened_;
    std::optional<ShareRequest> lastShare_;
    std::string clipboard_;
    struct Notice {
        std::string text;
        double until;
    };
    std::vector<Notice> notices_;
    std::vector<std::string> noticeLog_;
    std::vector<int> children_;  // opener processes still to be reaped
};

// Game code reaches the device services of the current engine through these (no-ops without).
struct Device {
    static void OpenURL(const std::string& address);
    static void Quit();
    static void KeepScreenOn(bool on);
    static bool InternetReachable();
    static int DayOfYear();
    static void Share(const ShareRequest& request);
};

}  // namespace mf
