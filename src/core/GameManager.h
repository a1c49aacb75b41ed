#pragma once
// The level controller of the play scene. Every other component of the scene reaches it through
// Instance.
#include <string>

#include "platform/Component.h"

namespace mf {

class GameManager : public Component {
public:
    static inline Ref<GameManager> Instance;

    int LevelID = 0;  // the level being played, 0 to 24

    static void Describe(Schema<GameManager>& s) { s.Field("LevelID", &GameManager::LevelID); }

private:
    std::string key = "Level";
};

}  // namespace mf
