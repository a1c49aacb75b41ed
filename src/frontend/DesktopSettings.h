#pragma once
// The settings panel's volume sliders, full-screen toggle and frame-cap button. The sliders
// store their per cent as they move; the mixer and the window read the stored values (see
// platform/PlayerSettings.h), so a change is heard and seen on the next frame.
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class DesktopSettings : public Component {
public:
    Ref<Scrollbar> musicVolume;
    Ref<Scrollbar> soundVolume;
    std::vector<Ref<Button>> FullScreenButtons;  // entry 0 shows while windowed, 1 while full screen
    Ref<Text> frameCapText;

    static void Describe(Schema<DesktopSettings>& s);

    void Start() override;
    void Update() override;

    void FullScreenOn();
    void FullScreenOff();
    void NextFrameCap();

    // What the frame-cap button says for a cap (0: the display's own rate).
    static std::string FrameCapLabel(int cap);

private:
    void ShowState();
    void Click();
};

}  // namespace mf
