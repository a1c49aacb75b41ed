/*
 * Runs the level selection screen. Start reads the saved level, opens the slots up to it and locks
 * the rest, giving each locked button a listener that explains what opens it. LevelSelect checks a
 * choice against the store again, records it and loads the "Loading" scene, while the paging
 * buttons shift the row's scrollbar by a fixed step.
 */
#include "frontend/LevelManager.h"

#include <algorithm>

#include "ads/Ad_Manager.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/SettingsStore.h"
#include "platform/device/DeviceServices.h"

namespace mf {

void LevelManager::Describe(Schema<LevelManager>& s) {
    s.Field("levelID", &LevelManager::levelID)
        .Field("levelObject", &LevelManager::levelObject)
        .Field("levelIcons", &LevelManager::levelIcons)
        .Field("lockImage", &LevelManager::lockImage)
        .Field("comingsoon", &LevelManager::comingsoon)
        .Field("scrollBar", &LevelManager::scrollBar)
        .Field("size", &LevelManager::size)
        .Field("next", &LevelManager::next)
        .Field("prev", &LevelManager::prev)
        .Operation("LevelSelect", &LevelManager::LevelSelect)
        .Operation("Home", &LevelManager::Home)
        .Operation("NextLevels", &LevelManager::NextLevels)
        .Operation("PrevLevels", &LevelManager::PrevLevels);
}

// A damaged store may hold a negative level; the first level is always open.
int LevelManager::SavedLevel() { return std::max(0, Store::GetInt(kSavedLevelKey, 0)); }

void LevelManager::Start() {
    Time::SetTimeScale(1.0f);
    levelID = SavedLevel();
    // Empty references count too, so a slot's index stays equal to its level number even when the
    // scene leaves a gap.
    levels = static_cast<int>(levelObject.size());
    for (int i = 0; i < levels; ++i) {
        GameObject* slot = levelObject[static_cast<std::size_t>(i)].Get();
        if (!slot) continue;
        Image* image = slot->GetComponent<Image>();
        // The saved level itself is open: with 2 stored, slots 0 to 2 open and slot 3 is the first
        // locked one. An open slot without an icon of its own keeps the picture from the scene.
        if (i <= levelID) {
            if (image && i < static_cast<int>(levelIcons.size()))
                image->picture = levelIcons[static_cast<std::size_t>(i)];
        } else {
            if (image) image->picture = lockImage;
            if (Button* button = slot->GetComponent<Button>()) {
                button->interactable = false;
                // The listener holds only the index and calls a static function, so it does not
                // depend on this component staying alive.
                button->onDisabledClick.AddListener([i] { LockedFeedback(i); });
            }
        }
    }
    // From here on the key exists, so later screens read a stored value, not a default.
    Store::SetInt(kSavedLevelKey, levelID);
}

// Levels count from 0 and days from 1, so level 3 reads "Day 4 opens once day 3 is won."
std::string LevelManager::LockedMessage(int level) {
    return "Day " + std::to_string(level + 1) + " opens once day " + std::to_string(level) + " is won.";
}

void LevelManager::LockedFeedback(int level) {
    Engine* engine = Engine::Current();
    if (DeviceServices* device = engine ? engine->GetService<DeviceServices>() : nullptr)
        device->ShowNotice(LockedMessage(level), 2.5f);
}

void LevelManager::LevelSelect(int selectedLevel) {
    // The store is read afresh instead of trusting levelID, which is public and set once in Start.
    if (SavedLevel() < selectedLevel) {
        LogInfo("Level is Locked");
        return;
    }
    // A binding set up with an index outside the row would start a level that does not exist.
    if (selectedLevel < 0 || (levels > 0 && selectedLevel >= levels)) {
        LogWarning("LevelManager: no level " + std::to_string(selectedLevel));
        return;
    }
    // The choice must be stored before the scene changes, since it is handed on through the store
    // and not as an argument to the load.
    Store::SetInt(levelKey, selectedLevel);
    Scenes::Load("Loading");
    if (Ad_Manager* ads = Ad_Manager::Instance.Get()) {
        ads->HideSmallBanner();
        ads->ShowInterstitial();
    }
}

void LevelManager::Home() { Scenes::Load("MainMenu"); }

// The field refers to the bar's image; the Scrollbar is looked up on that same object.
Scrollbar* LevelManager::Bar() const {
    Image* image = scrollBar.Get();
    return image ? image->gameObject().GetComponent<Scrollbar>() : nullptr;
}

void LevelManager::NextLevels() {
    Scrollbar* bar = Bar();
    if (!bar) return;
    const float v = bar->value();
    // With a size of 0.25, four presses take the bar from 0 to 1, and the fifth finds it at the
    // end and switches the next button off. Moving forward also switches the previous button back
    // on.
    if (v < 1.0f) {
        if (Button* button = prev.Get()) button->SetEnabled(true);
        bar->SetValue(v + size);
    } else if (Button* button = next.Get()) {
        button->SetEnabled(false);
    }
}

void LevelManager::PrevLevels() {
    Scrollbar* bar = Bar();
    if (!bar) return;
    const float v = bar->value();
    if (v > 0.0f) {
        if (Button* button = next.Get()) button->SetEnabled(true);
        bar->SetValue(v - size);
    } else if (Button* button = prev.Get()) {
        button->SetEnabled(false);
    }
}

}  // namespace mf
