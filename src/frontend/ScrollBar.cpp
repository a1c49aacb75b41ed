/*
 * Sets the level row's scrollbar once at start, from the stored level looked up in a table of
 * scroll values; with an empty table the bar stays at 0.
 */
#include "frontend/ScrollBar.h"

#include <algorithm>

#include "core/LevelProgress.h"
#include "platform/GameObject.h"
#include "platform/SettingsStore.h"

namespace mf {

void ScrollBar::Describe(Schema<ScrollBar>& s) {
    s.Field("level", &ScrollBar::level)
        .Field("bar", &ScrollBar::bar)
        .Field("total_levels", &ScrollBar::total_levels)
        .Field("valuesMode1", &ScrollBar::valuesMode1);
}

void ScrollBar::Start() {
    bar = gameObject().GetComponentInChildren<Scrollbar>();
    if (Scrollbar* b = bar.Get()) b->SetValue(0.0f);
    const int saved = Store::GetInt(LevelProgress::kSavedLevelKey, 0);
    // With total_levels at 25, a stored 40 becomes entry 25; the clamp below then fits it to the
    // table.
    int entry = saved < total_levels ? saved : total_levels;
    if (valuesMode1.empty()) return;
    // A negative stored level or a short list must not read outside the list.
    entry = std::clamp(entry, 0, static_cast<int>(valuesMode1.size()) - 1);
    level = valuesMode1[static_cast<std::size_t>(entry)];
    if (Scrollbar* b = bar.Get()) b->SetValue(level);
}

}  // namespace mf
