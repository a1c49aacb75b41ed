// Scene files: whatever the bytes, loading gives a scene or one error, never a crash or a hang.
#include "FuzzInput.h"
#include "game/GameTypes.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        mf::SetLogSink([](mf::LogLevel, std::string_view) {});
        mf::RegisterGameTypes();
        return true;
    }();
    (void)ready;
    mf::SceneLoader loader(MARROWFEN_SOURCE_DIR "/assets/scenes");
    mf::StagedScene staged = loader.LoadText(mf::fuzz::Text(data, size), "fuzz.json");
    (void)staged;
    return 0;
}
