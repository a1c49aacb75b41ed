#pragma once
// Stands in for the level completion in the task tests.
#include <memory>
#include <typeinfo>

#include "platform/Component.h"

namespace mf::test {

// Stands in for the level completion: it only counts how often the level was finished. It is
// kept out of the type registry so it never clashes with the real LevelFinisher.
class FinisherProbe : public Component {
public:
    int calls = 0;
    void StayinParking() { ++calls; }
    static void Describe(Schema<FinisherProbe>& s) {
        s.Operation("StayinParking", &FinisherProbe::StayinParking);
    }
    static const TypeInfo& Info() {
        static const TypeInfo info = [] {
            TypeInfo i;
            i.name = "LevelFinisher";
            i.cppType = typeid(FinisherProbe);
            i.create = []() -> std::unique_ptr<Component> { return std::make_unique<FinisherProbe>(); };
            i.self = [](Component* c) -> void* { return static_cast<FinisherProbe*>(c); };
            Schema<FinisherProbe> schema(i);
            Describe(schema);
            return i;
        }();
        return info;
    }
};

}  // namespace mf::test
