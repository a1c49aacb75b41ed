#pragma once
// The level selector: a scrolling row of level buttons, open up to the highest level won so far
// ("SavedLevel") and locked beyond it. Choosing an open level stores it and goes through the
// loading screen into the play.
#include <string>
#include <vector>

#include "core/LevelProgress.h"
#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class LevelManager : public Component {
public:
    static constexpr const char* kSavedLevelKey = LevelProgress::kSavedLevelKey;

    int levelID = 0;  // the highest open level, read before the first frame

    static void Describe(Schema<LevelManager>& s);

    void Start() override;

    void LevelSelect(int selectedLevel);
    void Home();
    void NextLevels();
    void PrevLevels();

    int levelCount() const { return levels; }
    // What a press on a locked level's card says.
    static std::string LockedMessage(int level);

private:
    static void LockedFeedback(int level);
    Scrollbar* Bar() const;
    static int SavedLevel();

    int levels = 0;
    std::string levelKey = "Level";
    std::vector<Ref<GameObject>> levelObject;
    std::vector<Picture> levelIcons;
    Picture lockImage;
    Picture comingsoon;
    Ref<Image> scrollBar;
    float size = 0.25f;
    Ref<Button> next;
    Ref<Button> prev;
};

}  // namespace mf
