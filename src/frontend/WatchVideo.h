#pragma once
// A rewarded video for coins, from the main menu or from a level's success box. A button calls
// watchvideo with a reward kind: 0 doubles the last reward, 1 grants 1000 coins. With a loaded
// rewarded ad it is shown and the coins arrive when the network reports the reward earned;
// without one, a popup says no video is available. While a popup is open the screen's canvas
// underneath takes no input.
#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

class WatchVideo : public Component {
public:
    static constexpr int kDoubleReward = 0;
    static constexpr int kFreeCoins = 1;
    static constexpr int kFreeCoinsAmount = 1000;

    Ref<Canvas> canvas;  // blocked while a popup is open; carries a canvas group
    Ref<Image> watchVideoPopup;
    Ref<Image> videoNotAvailPopup;
    Ref<Image> successPopup;
    Ref<Text> CoinsText;
    bool updatecoins = false;  // also refresh the MainMenuManager on this object
    bool video = false;
    bool menu = false;  // the main menu's instance: kind 0 doubles the stored day's gift
    Ref<Button> doubleRewards;

    // The kind of the video being shown, shared by every instance.
    static inline int rewardedVideoCheck = 0;

    static void Describe(Schema<WatchVideo>& s);

    void Start() override;

    void watchvideo(int check);
    void ShowRewardedVideo();
    void ifvideowatched(int value);
    void ifvideonotwatched();
    void OffTarget(Ref<GameObject> Target);

    int lastReward() const { return rewardscore; }

private:
    void SetCanvasInput(bool on);
    // The ad layer calls this once the player has earned the reward.
    static void HandleUserEarnedReward(const Ref<WatchVideo>& self);

    int rewardscore = 0;  // coins granted by the last reward
};

}  // namespace mf
