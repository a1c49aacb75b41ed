// GetComponentInParent: the object's own component first, then the nearest parent's.
#include <gtest/gtest.h>

#include "Fixtures.h"

namespace mf::test {
namespace {

// school (Idle 1) > classroom (Idle 2, switched off in some cases) > desk > pen
struct School {
    Engine engine;
    GameObject& school = engine.CreateObject("school");
    GameObject& classroom = engine.CreateObject("classroom", &school);
    GameObject& desk = engine.CreateObject("desk", &classroom);
    GameObject& pen = engine.CreateObject("pen", &desk);
    School() {
        RegisterFixtureTypes();
        school.AddComponent<Idle>().value = 1;
        classroom.AddComponent<Idle>().value = 2;
    }
};

TEST(ComponentInParent, FindsTheNearestAndPassesOverInactiveObjectsUnlessAsked) {
    struct Case {
        const char* name;
        bool classroomActive;
        bool deskHasOwn;
        bool includeInactive;
        int found;  // the value of the Idle found, 0 for none
    };
    const Case cases[] = {
        {"the nearest parent", true, false, false, 2},
        {"its own first", true, true, false, 3},
        {"an inactive parent passed over", false, false, false, 1},
        {"an inactive parent when asked", false, false, true, 2},
        {"its own, inactive, passed over", false, true, false, 1},
    };
    for (const Case& c : cases) {
        School s;
        if (c.deskHasOwn) s.desk.AddComponent<Idle>().value = 3;
        s.classroom.SetActive(c.classroomActive);
        const Idle* found = s.desk.GetComponentInParent<Idle>(c.includeInactive);
        EXPECT_EQ(found ? found->value : 0, c.found) << c.name;
        // From further down the same holds.
        const Idle* fromPen = s.pen.GetComponentInParent<Idle>(c.includeInactive);
        EXPECT_EQ(fromPen, found) << c.name;
    }
}

TEST(ComponentInParent, NoneUpTheChainIsNull) {
    School s;
    EXPECT_EQ(s.pen.GetComponentInParent<Recorder>(), nullptr);
    EXPECT_EQ(s.school.GetComponentInParent<Recorder>(true), nullptr);
}

}  // namespace
}  // namespace mf::test
