// Delayed calls named by the member itself: the compiler checks the name and the signature, and
// the calls are the same pending calls the by-name form (scene data's) sets and sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Fixtures.h"
#include "platform/Log.h"

namespace mf::test {
namespace {

// Each method writes its own entry to the shared journal, so a test reads from it both which calls
// ran and in what order.
class Bell : public Component {
public:
    // The names given here are the strings the by-name form uses, which is how "Ring" and
    // &Bell::Ring come to mean the same pending call. Polish must stay out of this list, since the
    // last test needs a member that is not described.
    static void Describe(Schema<Bell>& s) {
        s.Operation("Ring", &Bell::Ring)
            .Operation("Knock", &Bell::Knock)
            .Operation("RingTimes", &Bell::RingTimes);
    }
    void Ring() { Journal().push_back("Ring"); }
    void Knock() { Journal().push_back("Knock"); }
    void RingTimes(int times) { Journal().push_back("Ring x" + std::to_string(times)); }
    void Polish() { Journal().push_back("Polish"); }  // not described
};

class SchoolBell : public Bell {
public:
    // Base<Bell>() brings in Bell's operations; the inherited Ring can be delayed on a SchoolBell
    // although only EndLesson is listed here.
    static void Describe(Schema<SchoolBell>& s) {
        s.Base<Bell>().Operation("EndLesson", &SchoolBell::EndLesson);
    }
    void EndLesson() { Journal().push_back("EndLesson"); }
};

class NotAComponent {
public:
    void Ring() {}
};

// Turns "does this Invoke call compile" into a bool, so the calls that must be refused can be
// asserted without breaking the build.
template <class C, class F>
concept CanInvoke = requires(C& c, F f) {
    c.Invoke(f, 1.0f);
};
static_assert(CanInvoke<Bell, void (Bell::*)()>);
static_assert(CanInvoke<SchoolBell, void (Bell::*)()>);
static_assert(!CanInvoke<Bell, void (Bell::*)(int)>, "an operation with an argument cannot be delayed");
// The signature is the accepted void(); only the class of the member makes this one fail.
static_assert(!CanInvoke<Bell, void (NotAComponent::*)()>, "only component members can be invoked");

struct TypedInvoke : ::testing::Test {
    Engine engine;
    GameObject& tower = engine.CreateObject("tower");
    void SetUp() override {
        TypeRegistry::Global().Register<Bell>("Bell");
        TypeRegistry::Global().Register<SchoolBell>("SchoolBell");
        // The journal outlives a single test, so entries of the previous one must go before
        // counting starts.
        Journal().clear();
    }
};

TEST_F(TypedInvoke, RunsAfterItsDelayInOrderWithCallsSetByName) {
    Bell& bell = tower.AddComponent<Bell>();
    bell.Invoke(&Bell::Ring, 0.2f);
    bell.Invoke("Knock", 0.1f);
    bell.Invoke(&Bell::Knock, 0.2f);
    EXPECT_TRUE(bell.IsInvoking(&Bell::Ring));
    EXPECT_TRUE(bell.IsInvoking("Ring"));
    engine.Frame(0.1f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Knock"}));
    engine.Frame(0.1f);
    // Ring and the second Knock are both due at 0.2 s and run in the order they were set.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Knock", "Ring", "Knock"}));
    EXPECT_FALSE(bell.IsInvoking(&Bell::Ring));
}

TEST_F(TypedInvoke, CancelsWhatEitherFormSet) {
    Bell& bell = tower.AddComponent<Bell>();
    bell.Invoke("Ring", 0.1f);
    bell.Invoke(&Bell::Knock, 0.1f);
    // Each call is cancelled through the form that did not set it.
    bell.CancelInvoke(&Bell::Ring);
    bell.CancelInvoke("Knock");
    EXPECT_FALSE(bell.IsInvoking(&Bell::Ring));
    EXPECT_FALSE(bell.IsInvoking(&Bell::Knock));
    StepFrames(engine, 3);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(TypedInvoke, InheritedOperationsRunOnTheDerivedComponent) {
    SchoolBell& bell = tower.AddComponent<SchoolBell>();
    // In C++ &SchoolBell::Ring has the type void (Bell::*)(), because Bell declares Ring.
    bell.Invoke(&SchoolBell::Ring, 0.1f);  // declared by Bell
    bell.Invoke(&SchoolBell::EndLesson, 0.1f);
    engine.Frame(0.1f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Ring", "EndLesson"}));
}

TEST_F(TypedInvoke, AMemberTheTypeDoesNotDescribeIsReportedAndNotCalled) {
    Bell& bell = tower.AddComponent<Bell>();
    SchoolBell& other = engine.CreateObject("hall").AddComponent<SchoolBell>();
    std::vector<std::string> errors;
    // The sink writes to a local vector, so the previous one has to be back before this test
    // returns. It is put back before any frame is stepped, so the errors must come from the Invoke
    // calls themselves.
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    bell.Invoke(&Bell::Polish, 0.1f);
    bell.Invoke(&SchoolBell::EndLesson, 0.1f);  // a Bell is no SchoolBell
    other.Invoke(&SchoolBell::Polish, 0.1f);
    SetLogSink(previous);
    StepFrames(engine, 3);
    EXPECT_TRUE(Journal().empty());
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Bell on \"tower\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("not an operation Bell describes"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace mf::test
