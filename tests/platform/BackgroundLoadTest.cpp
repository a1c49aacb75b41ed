// A background load keeps to the frame count: its progress and the frame it goes live in are
// fixed by the request, however quickly the other thread reads the file.
#include <gtest/gtest.h>

#include <vector>

#include "Fixtures.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"

namespace mf::test {
namespace {

EngineConfig StreetConfig() {
    EngineConfig config;
    config.assetsDir = std::filesystem::path(MARROWFEN_SOURCE_DIR) / "tests" / "fixtures";
    return config;
}

// What the operation and the engine show after each frame end.
struct Seen {
    float progress;
    bool done;
    std::string scene;
};

std::vector<Seen> Watch(Engine& engine, SceneOperation& op, int frames, float dt) {
    std::vector<Seen> out;
    for (int i = 0; i < frames; ++i) {
        engine.Frame(dt);
        out.push_back({op.progress(), op.isDone(), engine.SceneName()});
    }
    return out;
}

constexpr int K = SceneManager::kReadyAfterFrames;

TEST(BackgroundLoad, GoesLiveAtTheFrameTheRequestFixesWithProgressByFrameCount) {
    // Long frames, still frames and short frames: the frame count alone decides.
    for (float dt : {0.0f, 1.0f / 60.0f, 2.0f}) {
        RegisterFixtureTypes();
        Engine engine(StreetConfig());
        auto op = engine.scenes().LoadAsync("Street");
        const std::vector<Seen> seen = Watch(engine, *op, K + 2, dt);
        for (int k = 1; k < K; ++k) {
            const Seen& s = seen[static_cast<std::size_t>(k - 1)];
            EXPECT_FLOAT_EQ(s.progress, 0.9f * static_cast<float>(k) / K)
                << "frame end " << k << ", dt " << dt;
            EXPECT_FALSE(s.done);
            EXPECT_EQ(s.scene, "");
        }
        // Ready at frame end K: the bar shows 0.9 for one frame, then the scene goes live.
        EXPECT_FLOAT_EQ(seen[K - 1].progress, 0.9f) << dt;
        EXPECT_FALSE(seen[K - 1].done);
        EXPECT_EQ(seen[K - 1].scene, "");
        EXPECT_FLOAT_EQ(seen[K].progress, 1.0f) << dt;
        EXPECT_TRUE(seen[K].done);
        EXPECT_EQ(seen[K].scene, "Street");
        EXPECT_EQ(engine.Roots().size(), 3u);
        EXPECT_TRUE(seen[K + 1].done);
    }
}

TEST(BackgroundLoad, AHeldLoadWaitsAtNinetyPercentAndGoesLiveTheFrameItIsAllowed) {
    RegisterFixtureTypes();
    Engine engine(StreetConfig());
    auto op = engine.scenes().LoadAsync("Street");
    op->allowSceneActivation = false;
    const std::vector<Seen> seen = Watch(engine, *op, K + 20, 0.1f);
    for (std::size_t i = K - 1; i < seen.size(); ++i) {
        EXPECT_FLOAT_EQ(seen[i].progress, 0.9f) << i;
        EXPECT_FALSE(seen[i].done);
        EXPECT_EQ(seen[i].scene, "");
    }
    op->allowSceneActivation = true;
    engine.Frame(0.1f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.SceneName(), "Street");
}

TEST(BackgroundLoad, AMissingFileFailsAtTheReadyFrameAndKeepsTheRunningScene) {
    RegisterFixtureTypes();
    Engine engine(StreetConfig());
    ASSERT_EQ(engine.scenes().LoadNow("Street"), "");
    std::vector<std::string> errors;
    LogSink previous = SetLogSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    auto op = engine.scenes().LoadAsync("Nowhere");
    const std::vector<Seen> seen = Watch(engine, *op, K + 1, 0.1f);
    SetLogSink(previous);
    EXPECT_FALSE(seen[K - 2].done);
    EXPECT_TRUE(seen[K - 1].done);
    EXPECT_NE(op->error().find("Nowhere.json: no such file"), std::string::npos) << op->error();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(engine.SceneName(), "Street");
    EXPECT_EQ(engine.Roots().size(), 3u);
}

}  // namespace
}  // namespace mf::test
