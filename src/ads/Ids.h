#pragma once
// The identifiers the ad manager uses. Their values are settings of the build (CMake cache
// variables MARROWFEN_GAME_PACKAGE, MARROWFEN_ADS_*), never literals in the code; test mode swaps
// the ad SDK's six for its published test units.
#include <string>

namespace mf {

struct Ids {
    static std::string GAME_PACKAGE;
    static std::string VIDEO_ADS_GAME_ID;
    static std::string ADS_APP_ID;
    static std::string ADS_ID_BANNER;
    static std::string ADS_ID_LOADINGBANNER;
    static std::string ADS_ID_INTERSITIAL_LOW;
    static std::string ADS_ID_INTERSITIAL_HIGH;
    static std::string ADS_REWARDEDINTERSITIAL;
    // Back to the build's values (tests).
    static void Reset();
};

}  // namespace mf
