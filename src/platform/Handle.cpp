#include "platform/Handle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace mf {
namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
    uint32_t nextFree = 0;
};
// Slot 0 is reserved so that a zero index means "empty". All game code runs on the main loop;
// the table is not locked.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
uint32_t gFreeHead = 0;

std::string DemangleName(const char* name) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                               std::free);
    std::string text = status == 0 && out ? out.get() : name;
    // Keep the last name of each qualified part: "mf::test::Stepper" reads "Stepper",
    // "mf::Ref<mf::GameObject>" reads "Ref<GameObject>".
    for (std::size_t at; (at = text.find("(anonymous namespace)::")) != std::string::npos;)
        text.erase(at, 23);
    std::string shortened;
    std::size_t partStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == ':' && i + 1 < text.size() && text[i + 1] == ':') {
            shortened.erase(partStart);
            ++i;
            continue;
        }
        shortened += c;
        if (c == '<' || c == ',' || c == ' ' || c == '>') partStart = shortened.size();
    }
    return shortened;
}
}  // namespace

HandleTable::Id HandleTable::Acquire(Object* object) {
    auto& slots = Slots();
    uint32_t index = gFreeHead;
    if (index != 0) {
        gFreeHead = slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void HandleTable::Release(Id id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return;
    Slot& slot = slots[id.index];
    if (slot.generation != id.generation) return;
    slot.object = nullptr;
    // Generation 0 would read as a live handle of an empty slot; skip it on wrap-around.
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = gFreeHead;
    gFreeHead = id.index;
}

Object* HandleTable::Resolve(Id id) {
    auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

EmptyRefError::EmptyRefError(const std::type_info& type)
    : std::runtime_error("empty reference to " + ShortTypeName(type)), targetType_(ShortTypeName(type)) {}

void ThrowEmptyRef(const std::type_info& type) { throw EmptyRefError(type); }

std::string ShortTypeName(const std::type_info& type) { return DemangleName(type.name()); }

}  // namespace mf
