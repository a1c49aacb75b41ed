#pragma once
// A short scripted film inside the play scene: the player is hidden, the follow camera goes off,
// a scripted camera flies its path and stops at the stop list's points for a line or a wait.
// When the moving time is used up (or the skip button is pressed) the screen fades and the film
// hands over to the info box, the follow camera, the level's end or another scene, and removes
// itself.
#include <string>
#include <vector>

#include "platform/render/RenderComponents.h"
#include "platform/ui/Ui.h"
#include "scenes/StopScene.h"

namespace mf {

class CutScene : public StopScene {
public:
    static constexpr float kFadeWait = 1.0f;

    float elapsedTime = 0.0f;
    bool skipping = false;
    Ref<Camera> cutSceneCamera;
    Ref<GameObject> cameraLookAt;
    float sceneTime = 0.0f;
    bool middleScene = false;
    bool uiOn = false;
    bool playerOn = false;
    bool showInfo = false;
    bool levelFinish = false;
    Ref<Button> skip;
    bool playerOff = false;
    Ref<GameObject> objectToOn;
    bool mergeScene = false;
    Ref<GameObject> mergedScene;
    Ref<Image> cutscenePanel;
    Ref<Image> cutsceneDialoguePanel;
    Ref<Text> cutsceneDialogueText;
    std::vector<Ref<GameObject>> EnableSt;
    std::vector<Ref<GameObject>> DisableSt;
    std::vector<Ref<GameObject>> EnableEnd;
    std::vector<Ref<GameObject>> DisableEnd;

    static void Describe(Schema<CutScene>& s);

    void Start() override;
    void Update() override;

    void Action() override;
    void EnableStart();
    void DisableStart();
    void EnableLast();
    void DisableLast();
    // The skip button's press: begins the skip once; later presses are ignored.
    void ShowSkipScene();
    bool Ending() const { return hideChat || skipping; }

protected:
    GameObject* CameraObject() const override;
    GameObject* DialoguePanelObject() const override;
    void SetLine(const std::string& line) override;
    void ShowDialogue() override;

private:
    Sequence NoPauseScene();
    Sequence Counter();
    Sequence HideDialogue();
    Sequence SkipScene();
    void HideOverlay();
    void UiBack() const;
    void ClearLevelEntry() const;
    void BindSkip();
};

}  // namespace mf
