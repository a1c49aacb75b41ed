/*
 * Turns a won level into two stored numbers, the second of which is only ever raised.
 */
#include "core/LevelProgress.h"

#include "platform/SettingsStore.h"

namespace mf {

void LevelProgress::UpdateLevel(const std::string& key, int currentLevel) {
    Store::SetInt(key, currentLevel + 1);
    const int reached = Store::GetInt(key);
    if (Store::GetInt(kSavedLevelKey) < reached) Store::SetInt(kSavedLevelKey, reached);
}

}  // namespace mf
