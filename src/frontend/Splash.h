#pragma once
// The first screen of the game (and the one after the last level): a bar fills at a fixed pace,
// frame by frame, and the next scene loads once it is full.
#include <string>

#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class Splash : public Component {
public:
    // Frames per unit of SceneTime: at 50 frames a second the bar fills in SceneTime seconds.
    static constexpr float kFramesPerSceneTime = 50.0f;
    static constexpr float kMaxFrames = 1.0e6f;  // a mistyped pace still ends

    Ref<Image> loadingFiller;
    float SceneTime = 1.0f;
    std::string sceneToLoad = "MainMenu";

    static void Describe(Schema<Splash>& s);

    void Start() override;

private:
    Sequence Fill();
    float fillingAmount = 0.0f;  // fill added per frame
};

}  // namespace mf
