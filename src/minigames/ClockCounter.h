#pragma once
// A countdown panel: a picture fills and a number counts the seconds down while the panel's own
// audio source ticks; at the end it shows "Done!", plays a sound, shows the coin bar for a second
// and switches itself off. Switched on again, it counts down anew.
#include <string>

#include "platform/Component.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Ui.h"

namespace mf {

class ClockCounter : public Component {
public:
    static constexpr float kDoneShown = 1.0f;
    static constexpr const char* kDoneText = "Done!";

    Ref<Image> counterImage;
    Ref<Text> counterText;
    float time = 0.0f;
    float timeRemaining = 0.0f;
    float fillingAmount = 0.0f;
    AudioClip done;

    static void Describe(Schema<ClockCounter>& s);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    void reset();

    // The load-time check: the countdown lasts some time.
    std::string Checked() const;
    // The whole seconds left as the panel shows them: rounded, never below 0.
    static std::string SecondsText(float remaining);

private:
    void End();
    // Back to a full countdown: empty picture, no text, ticking, coin bar hidden.
    void Rewind();
    void SetTicking(bool on);
    void SetFill(float amount);

    bool ended_ = false;       // the end step ran; the reset is pending
    bool pausedTick_ = false;  // the ticking was stopped by the pause
};

}  // namespace mf
