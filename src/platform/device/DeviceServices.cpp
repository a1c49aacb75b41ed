/*
 * Carries out the game's device requests on a desktop through SDL, POSIX calls and the xdg tools.
 * Device's static functions find the current engine's DeviceServices and forward to it.
 * OpenAddress checks an address, tries the opener through Spawn, then a web page for store
 * addresses, and ends with a notice if nothing took it. Functions set from outside replace the
 * real launcher, scheme probe, date and reachability check. SampleInput has to run regularly,
 * since it drops expired notices and reaps opener processes that have exited.
 */
#include "platform/device/DeviceServices.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/Engine.h"
#include "platform/Log.h"

extern char** environ;

namespace mf {
namespace {
constexpr std::size_t kMaxAddressLength = 2048;
// The colon is part of the match, so "httpsx:" fails; the comparison is case-sensitive, so
// "HTTPS:" fails too.
constexpr const char* kAllowedSchemes[] = {"market:", "https:"};

// Searching backwards from position 0 can only match at the start, so the rest of the string is
// not scanned.
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Today by the machine's clock and time zone, 1 for the first of January.
int LocalDayOfYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_yday counts from 0.
    return local.tm_yday + 1;
}

// Starts a program with an argument vector and its output sent to /dev/null; returns its id.
pid_t SpawnQuiet(const std::vector<std::string>& argv, int stdoutFd) {
    std::vector<char*> args;
    // The spawn call wants writable, null-terminated char pointers. They point into this copy,
    // which must stay unchanged and alive until the call returns.
    std::vector<std::string> copy = argv;
    for (std::string& a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A caller that wants the output passes a pipe's write end; a negative descriptor discards it.
    if (stdoutFd >= 0)
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    // Looks the program up on PATH and hands on this process's environment. Failure comes back as
    // the return value, not through errno.
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}
}  // namespace

DeviceServices::DeviceServices(Engine& engine, Options options) : engine_(engine), options_(options) {}

DeviceServices::~DeviceServices() {
    // Collects openers that have already exited without waiting for those still running.
    for (int pid : children_) waitpid(pid, nullptr, WNOHANG);
    if (keepAwake_ && SDL_WasInit(SDL_INIT_VIDEO)) SDL_EnableScreenSaver();
}

bool DeviceServices::AllowedAddress(const std::string& address, std::string* why) {
    auto refuse = [&](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    bool schemeOk = false;
    for (const char* scheme : kAllowedSchemes) schemeOk = schemeOk || StartsWith(address, scheme);
    if (!schemeOk) return refuse("only market: and https: addresses are opened");
    if (address.size() > kMaxAddressLength) return refuse("the address is too long");
    // The byte must be unsigned: as a signed char, UTF-8 bytes from 0x80 up would be negative and
    // be refused as control characters.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7f) return refuse("the address contains spaces or control characters");
    if (StartsWith(address, "https:") && (!StartsWith(address, "https://") || address.size() <= 8))
        return refuse("a web address needs a host");
    if (StartsWith(address, "market:") && address.size() <= 7) return refuse("the store address is empty");
    return true;
}

// A replaced launcher comes first, even in a headless run. True means the program was started, not
// that it managed to show the address.
bool DeviceServices::Spawn(const std::vector<std::string>& argv) {
    if (launcher_) return launcher_(argv);
    if (options_.headless) {
        LogInfo("headless: not starting " + argv.front() + " for " + argv.back());
        return true;
    }
    const pid_t pid = SpawnQuiet(argv, -1);
    if (pid < 0) return false;
    children_.push_back(pid);
    return true;
}

bool DeviceServices::OpenAddress(const std::string& address) {
    std::string why;
    if (!AllowedAddress(address, &why)) {
        LogWarning("refused to open \"" + address.substr(0, 200) + "\": " + why);
        return false;
    }
    // Recorded once the address is allowed, before any attempt, so addresses that end in a notice
    // are listed too.
    opened_.push_back(address);
    const bool market = StartsWith(address, "market:");
    // A headless run without a probe counts as having no store app, so xdg-mime is not run. Web
    // addresses skip the check and go straight to the opener.
    const bool canOpen =
        market ? (probe_ ? probe_("market") : !options_.headless && SchemeHasHandler("market")) : true;
    if (canOpen && Spawn({"xdg-open", address})) return true;
    // Without a store app the store's web page opens in the browser instead.
    if (market) {
        // The result is checked again because the web prefix can be longer than the store prefix
        // and push a long address over the limit. It is empty when no host is set or the store
        // address has another form.
        const std::string web = WebStoreAddress(address, storeWebHost_);
        if (!web.empty() && AllowedAddress(web) && Spawn({"xdg-open", web})) return true;
    }
    // Nothing here can show it: say so, without a bare address over the game.
    ShowNotice(
        market ? "The store page cannot be opened on this computer." : "No browser could open the page.",
        4.0f);
    return true;
}

std::string DeviceServices::WebStoreAddress(const std::string& market, const std::string& host) {
    const std::string details = "market://details?", search = "market://search?";
    if (host.empty()) return "";
    if (StartsWith(market, details.c_str()))
        return "https://" + host + "/store/apps/details?" + market.substr(details.size());
    if (StartsWith(market, search.c_str()))
        return "https://" + host + "/store/search?" + market.substr(search.size());
    return "";
}

// Without SDL video only the flag changes, so ScreenKeptAwake still reports the last request.
void DeviceServices::KeepScreenAwake(bool awake) {
    keepAwake_ = awake;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

int DeviceServices::DayOfYear() const {
    if (dayOfYear_) return dayOfYear_();
    return LocalDayOfYear();
}

// Looks for one non-loopback interface with an IPv4 or IPv6 address that is both up and running.
// This shows a local link only; no packet is sent. If the list cannot be read, the answer is
// false.
bool DeviceServices::AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
        // getifaddrs may list interfaces with no address, leaving this pointer null.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        const unsigned flags = i->ifa_flags;
        up = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return up;
}

// The offline option outranks a replaced probe.
bool DeviceServices::InternetReachable() const {
    if (options_.offline) return false;
    return reachable_ ? reachable_() : AnyInterfaceUp();
}

// Blocks until xdg-mime exits, so the caller waits for it. A failed pipe or spawn counts as no
// handler.
bool DeviceServices::SchemeHasHandler(const std::string& scheme) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t pid = SpawnQuiet({"xdg-mime", "query", "default", "x-scheme-handler/" + scheme}, fds[1]);
    // The parent must close its own write end before reading; otherwise read would never see end
    // of file and the loop would hang.
    close(fds[1]);
    std::string out;
    char buffer[256];
    if (pid >= 0) {
        ssize_t n;
        while ((n = read(fds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
        waitpid(pid, nullptr, 0);
    }
    close(fds[0]);
    // xdg-mime prints the handler's desktop file name, such as "store.desktop", and nothing when
    // there is none.
    return out.find(".desktop") != std::string::npos;
}

void DeviceServices::Share(const ShareRequest& request) {
    lastShare_ = request;
    auto text = request.extras.find(ShareRequest::kExtraText);
    const std::string body = text == request.extras.end() ? "" : text->second;
    // Kept here as well, so Clipboard can return the text in runs without SDL video.
    clipboard_ = body;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(body.c_str());
    ShowNotice("Copied to the clipboard to share: " + body);
}

std::string DeviceServices::Clipboard() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        // SDL allocated the text, so it is copied first and then released with SDL's own free.
        SDL_free(text);
        return out;
    }
    return clipboard_;
}

void DeviceServices::ShowNotice(const std::string& text, float seconds) {
    LogInfo("notice: " + text);
    noticeLog_.push_back(text);
    // Expiry is an absolute time on the unscaled clock: a 4-second notice raised at 10.0 lasts
    // until 14.0.
    notices_.push_back({text, engine_.clock().unscaledTime + seconds});
}

std::vector<std::string> DeviceServices::ActiveNotices() const {
    std::vector<std::string> out;
    // Filters by time itself, because expired notices stay in the list until the next SampleInput.
    for (const Notice& n : notices_)
        if (n.until > engine_.clock().unscaledTime) out.push_back(n.text);
    return out;
}

void DeviceServices::SampleInput() {
    const double now = engine_.clock().unscaledTime;
    notices_.erase(
        std::remove_if(notices_.begin(), notices_.end(), [&](const Notice& n) { return n.until <= now; }),
        notices_.end());
    // waitpid gives 0 while the child runs, its id once it has exited and -1 on error; the last
    // two both drop the entry.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

namespace {
// Null when there is no current engine or it has no such service, so callers must check.
DeviceServices* Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetService<DeviceServices>() : nullptr;
}
}  // namespace

void Device::OpenURL(const std::string& address) {
    if (DeviceServices* d = Current()) d->OpenAddress(address);
}
void Device::Quit() {
    if (DeviceServices* d = Current()) d->Quit();
}
void Device::KeepScreenOn(bool on) {
    if (DeviceServices* d = Current()) d->KeepScreenAwake(on);
}
// Without services the answer is false, as if offline.
bool Device::InternetReachable() {
    DeviceServices* d = Current();
    return d && d->InternetReachable();
}
int Device::DayOfYear() {
    if (DeviceServices* d = Current()) return d->DayOfYear();
    // The date needs no engine, so the machine's own clock answers here.
    return LocalDayOfYear();
}
void Device::Share(const ShareRequest& request) {
    if (DeviceServices* d = Current()) d->Share(request);
}

}  // namespace mf
