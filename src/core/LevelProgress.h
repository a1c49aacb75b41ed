#pragma once
// Saves how far the player has come when a level is won: the level to play next, and the highest
// level the level selector opens (never lowered).
#include <string>

#include "platform/Component.h"

namespace mf {

class LevelProgress : public Component {
public:
    // The highest level the level selector opens.
    static constexpr const char* kSavedLevelKey = "SavedLevel";

    static void Describe(Schema<LevelProgress>&) {}

    // Stores currentLevel + 1 under key, and raises the saved level to it.
    void UpdateLevel(const std::string& key, int currentLevel);
};

}  // namespace mf
