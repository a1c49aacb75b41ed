/*
 * Sorts components into interface roles and picks out the layout parts of one object. A look-up
 * tries a small table first, then a map, and runs the chain of casts for a concrete type it has
 * not met before. Both stores are function statics shared by all callers and hold no lock, so the
 * look-ups belong on one thread. Gathering an object's parts goes through the same look-up for
 * each component.
 */
#include "platform/ui/UiParts.h"

#include <array>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "platform/ui/KeyBinding.h"
#include "platform/ui/Ui.h"

namespace mf {
namespace {

UiRole Classify(const Component& c) {
    // Layout parts first, then the components the walk collects, in the walk's order.
    if (dynamic_cast<const RectTransform*>(&c)) return UiRole::Rect;
    if (dynamic_cast<const Canvas*>(&c)) return UiRole::Canvas;
    if (dynamic_cast<const CanvasGroup*>(&c)) return UiRole::Group;
    if (dynamic_cast<const RectMask2D*>(&c)) return UiRole::Mask;
    if (dynamic_cast<const RowLayout*>(&c)) return UiRole::Row;
    if (dynamic_cast<const Image*>(&c)) return UiRole::Image;
    if (dynamic_cast<const Text*>(&c)) return UiRole::Text;
    // Pictures and texts were tested above; placed before them, this test would claim them as
    // plain graphics.
    if (dynamic_cast<const Graphic*>(&c)) return UiRole::Graphic;
    if (dynamic_cast<const Button*>(&c)) return UiRole::Button;
    if (dynamic_cast<const KeyBinding*>(&c)) return UiRole::KeyBinding;
    if (dynamic_cast<const Scrollbar*>(&c)) return UiRole::Scrollbar;
    if (dynamic_cast<const ScrollRect*>(&c)) return UiRole::Scroll;
    return UiRole::None;
}

}  // namespace

UiRole UiRoleOf(const Component& c) {
    // Types are only ever added, from the main thread, like the interface itself. A small
    // table indexed by the type's address answers most look-ups before the map is asked.
    struct Recent {
        const std::type_info* type = nullptr;
        UiRole role = UiRole::None;
    };
    static std::unordered_map<const std::type_info*, UiRole> known;
    static std::array<Recent, 64> recent;
    const std::type_info* type = &typeid(c);
    // Dropping the low four bits spreads aligned addresses over the slots: 0x1230 becomes 291, and
    // 291 % 64 is slot 35.
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) % recent.size()];
    // Two types can share a slot; comparing the whole pointer turns that into a miss, not a wrong
    // role.
    if (slot.type == type) return slot.role;
    auto it = known.find(type);
    if (it == known.end()) it = known.emplace(type, Classify(c)).first;
    slot = {type, it->second};
    return it->second;
}

UiParts UiParts::Of(const GameObject& object) {
    UiParts parts;
    // Indexed by role value, None (0) to Row (5); Graphic and later roles fall outside and are
    // skipped.
    bool seen[6] = {};
    for (const auto& owned : object.Components()) {
        Component* c = owned.get();
        const UiRole role = UiRoleOf(*c);
        const auto index = static_cast<std::size_t>(role);
        if (role == UiRole::None || index >= std::size(seen) || seen[index]) continue;
        // Marked before the enabled test, so a disabled first canvas is not replaced by an enabled
        // second one.
        seen[index] = true;
        switch (role) {
            case UiRole::Rect:
                parts.rect = static_cast<RectTransform*>(c);
                break;
            case UiRole::Canvas:
                parts.canvas = c->enabled() ? static_cast<Canvas*>(c) : nullptr;
                break;
            case UiRole::Group:
                parts.group = c->enabled() ? static_cast<CanvasGroup*>(c) : nullptr;
                break;
            case UiRole::Mask:
                parts.mask = c->enabled();
                break;
            case UiRole::Row:
                parts.row = c->enabled() ? static_cast<RowLayout*>(c) : nullptr;
                break;
            default:
                break;
        }
    }
    return parts;
}

}  // namespace mf
