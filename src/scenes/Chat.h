#pragma once
// A conversation checkpoint: when the player (or a character tagged "Talker") walks in, the chat
// camera flies its path and at each stop a line is shown until the player presses the next
// button. After the last line the screen fades and the chain goes on with the successor, or the
// level ends.
#include <string>

#include "platform/render/RenderComponents.h"
#include "platform/ui/Ui.h"
#include "scenes/StopScene.h"

namespace mf {

class Chat : public StopScene {
public:
    static constexpr float kFadeWait = 1.0f;

    Ref<GameObject> NextCheckPoint;  // empty: the chat ends the level
    Ref<Camera> chatCamera;
    Ref<Image> dialoguePanel;
    Ref<Text> dialogueText;
    Ref<Button> dialogueNext;
    Ref<GameObject> positionSetter;

    static void Describe(Schema<Chat>& s);
    // The loader's check: stops the camera can never reach, or out of order, would leave the
    // player waiting with the controls off; a chat without stops ends with its camera's path.
    std::string Checked() const;

    void Update() override;
    void OnTriggerEnter(GameObject& other) override;

    void Action() override;
    void HideChat() { hideChat = true; }
    void ShowButton();
    bool Entered() const { return entered_; }

protected:
    GameObject* CameraObject() const override;
    GameObject* DialoguePanelObject() const override;
    void SetLine(const std::string& line) override;
    void ShowDialogue() override;

private:
    Sequence HideDialogue();
    // Marks the chat as the level controller's conversation and hides its markers.
    void TakeOver();
    // The camera flies, the follow camera goes off, the trigger closes.
    void Begin();
    void PlacePlayer();

    bool playerControlsOff = false;
    Ref<GameObject> playerObject;
    bool positionSet = false;
    bool entered_ = false;
    bool ending_ = false;
    bool pauseHidden_ = false;  // a talker's entry took the pause button away
};

}  // namespace mf
