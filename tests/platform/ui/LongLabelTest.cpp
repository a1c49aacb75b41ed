// A label far longer than a screen holds is drawn cut, with one warning, instead of stalling the
// game in the wrapped render; ordinary labels are drawn whole.
#include <gtest/gtest.h>

#include <string>

#include "../physics/PhysicsFixtures.h"
#include "platform/ui/TextRenderer.h"

namespace mf {
namespace {

TEST(LongLabelTest, AHugeLabelIsCutOnceWithAWarningAndShortOnesAreWhole) {
    test::WarningLog log;
    TextRenderer text;
    std::string huge;
    while (huge.size() < 100000) huge += "word é ";  // a two-byte letter may sit on the cut
    auto first = text.Render(TextRenderer::kDefaultFont, 16, huge, 400, 0);
    auto again = text.Render(TextRenderer::kDefaultFont, 16, huge, 400, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again) << "kept, not drawn again";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cut to its first"), std::string::npos) << log.lines[0];

    auto cut =
        text.Render(TextRenderer::kDefaultFont, 16, huge.substr(0, TextRenderer::kMaxTextBytes), 400, 0);
    ASSERT_NE(cut, nullptr);
    EXPECT_LE(first->height, cut->height) << "nothing past the cut is drawn";
    auto whole = text.Render(TextRenderer::kDefaultFont, 16, "Go to the kitchen", 400, 0);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace mf
