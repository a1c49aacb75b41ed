#pragma once
// Loads scenes by name from the assets' scenes folder. A load takes effect at the end of the
// frame; a background load reads the file on another thread and reports its progress.
//
// A background load keeps to the frame count, never to how fast the disk or the other thread
// is, so that a run with fixed frame times plays the same every time. Requested in frame N, its
// data is ready at the end of frame N + kReadyAfterFrames - 1 (the main loop waits there for the
// reading thread if it has not finished), with progress 0.9 * k / kReadyAfterFrames after the
// k-th frame end before that; the scene goes live at the end of the next frame that allows
// activation, at the earliest frame N + kReadyAfterFrames.
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <string_view>

#include "platform/FileReaderThread.h"
#include "platform/Reflection.h"

namespace mf {

class Engine;

// A background load, as the loading screens watch it.
class SceneOperation {
public:
    // 0.9 once the data is ready, 1 once the scene went live.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // A failed load is done too, with the reason here (the running scene stays).
    const std::string& error() const { return error_; }
    // While false, a ready load waits at 0.9 instead of going live.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string name_;
    std::future<std::pair<Json, std::string>> data_;
    float progress_ = 0.0f;
    bool ready_ = false;
    bool done_ = false;
    std::string error_;
    Json document_;
    int framesEnded_ = 0;  // frame ends seen since the request, the request's own included
};

class SceneManager {
public:
    // Frame ends from a background load's request until its data is ready.
    static constexpr int kReadyAfterFrames = 3;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Load(std::string_view name);
    std::shared_ptr<SceneOperation> LoadAsync(std::string_view name);
    // Loads at once, replacing the running scene; returns the error ("" on success). A bad scene
    // leaves the running scene untouched.
    std::string LoadNow(std::string_view name);
    std::string LoadFileNow(const std::filesystem::path& file, const std::string& sceneName);

    const std::string& ActiveSceneName() const;
    std::filesystem::path ScenesDir() const;
    std::filesystem::path ScenePath(std::string_view name) const;
    const std::string& LastError() const { return lastError_; }

    // Step 10 of the frame.
    void EndOfFrame();

private:
    void AdvanceBackgroundLoad(SceneOperation& op);
    std::string Commit(const Json& document, const std::string& fileLabel, const std::string& sceneName);

    Engine& engine_;
    std::string pendingName_;
    bool pending_ = false;
    std::unique_ptr<FileReaderThread> reader_;  // started by the first background load
    std::shared_ptr<SceneOperation> async_;
    std::string lastError_;
};

// Scene loading for game code, on the current engine.
struct Scenes {
    static void Load(std::string_view name);
    static std::shared_ptr<SceneOperation> LoadAsync(std::string_view name);
    static const std::string& ActiveSceneName();
};

}  // namespace mf
