#pragma once
// Saves how far the player has come when a level is won: the level to play next, and the highest
// level the level selector opens (never lowered).
#include <string>

#include "platform/Component.h"

namespace mf {

class LevelProgress : public Component {
public:
    static void Describe(Schema<LevelProgress>&) {}

    // Stores currentLevel + 1 under key, and raises "SavedLevel" to it.
    void UpdateLevel(const std::string& key, int currentLevel);
};

}  // namespace mf
