#include "frontend/Loader.h"

#include "ads/Ad_Manager.h"
#include "platform/Clock.h"
#include "platform/Log.h"

namespace mf {

void Loader::Describe(Schema<Loader>& s) {
    s.Field("loadingFiller", &Loader::loadingFiller).Field("sceneToLoad", &Loader::sceneToLoad);
}

void Loader::Start() { StartSequence(Load()); }

Sequence Loader::Load() {
    // The screen may come up from a paused game; the waits below would never end at scale 0.
    Time::SetTimeScale(1.0f);
    if (Image* bar = loadingFiller.Get()) bar->fillAmount = 0.0f;
    co_await Wait(kFirstPause);
    if (sceneToLoad == "MainScene")
        if (Ad_Manager* ads = Ad_Manager::Instance.Get()) ads->ShowLoadingBanner();
    co_await Wait(kSecondPause);
    operation_ = Scenes::LoadAsync(sceneToLoad);
    // The data can be ready and live within one frame; held back, the full bar is drawn first.
    if (operation_) operation_->allowSceneActivation = false;
    while (operation_ && !operation_->isDone()) {
        float fill = operation_->progress();
        // The load sits at 0.9 until the switch; to the player that is a full bar, drawn in this
        // frame before the scene goes live at its end.
        if (fill >= kDataReady) {
            fill = 1.0f;
            operation_->allowSceneActivation = true;
        }
        if (Image* bar = loadingFiller.Get()) bar->fillAmount = fill;
        co_await NextFrame();
    }
    // A failed load leaves us here (the scene manager has logged why): keep the bar honest.
    if (operation_ && !operation_->error().empty())
        if (Image* bar = loadingFiller.Get()) bar->fillAmount = 0.0f;
}

void Loader::OnDestroy() {
    if (Ad_Manager* ads = Ad_Manager::Instance.Get()) {
        ads->HideLoadingBanner();
        ads->ShowSmallBanner();
    }
}

}  // namespace mf
