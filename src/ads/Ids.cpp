/*
 * Holds the identifiers shared by the whole process and fills them from the build's macros during
 * static initialisation, through kIdsSet. Ad_Manager::Start may overwrite six of them in test
 * mode.
 */
#include "ads/Ids.h"

#ifndef MARROWFEN_GAME_PACKAGE
#error "the ad identifiers come from the build (CMakeLists.txt)"
#endif

namespace mf {

std::string Ids::GAME_PACKAGE;
std::string Ids::VIDEO_ADS_GAME_ID;
std::string Ids::ADS_APP_ID;
std::string Ids::ADS_ID_BANNER;
std::string Ids::ADS_ID_LOADINGBANNER;
std::string Ids::ADS_ID_INTERSITIAL_LOW;
std::string Ids::ADS_ID_INTERSITIAL_HIGH;
std::string Ids::ADS_REWARDEDINTERSITIAL;

// The guard above tests one macro only; a missing one of the others stops the build at its line
// here.
void Ids::Reset() {
    GAME_PACKAGE = MARROWFEN_GAME_PACKAGE;
    VIDEO_ADS_GAME_ID = MARROWFEN_VIDEO_ADS_GAME_ID;
    ADS_APP_ID = MARROWFEN_ADS_APP_ID;
    ADS_ID_BANNER = MARROWFEN_ADS_ID_BANNER;
    ADS_ID_LOADINGBANNER = MARROWFEN_ADS_ID_LOADINGBANNER;
    ADS_ID_INTERSITIAL_LOW = MARROWFEN_ADS_ID_INTERSITIAL_LOW;
    ADS_ID_INTERSITIAL_HIGH = MARROWFEN_ADS_ID_INTERSITIAL_HIGH;
    ADS_REWARDEDINTERSITIAL = MARROWFEN_ADS_REWARDEDINTERSITIAL;
}

namespace {
// The strings above are defined earlier in this file, so they exist when this runs.
const bool kIdsSet = (Ids::Reset(), true);
}  // namespace

}  // namespace mf
