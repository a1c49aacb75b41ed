/*
 * Replaces the running scene at once, at a frame's end or after a background read. Each way leads
 * to Commit, which builds the whole new scene before the old one is unloaded, so a failed load
 * leaves the old one running. Load and LoadAsync only place a request; EndOfFrame carries it out,
 * first for the background operation and then for the pending name.
 */
#include "platform/SceneManager.h"

#include "platform/AssetPath.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"

namespace mf {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

SceneManager::~SceneManager() {
    // valid() holds until the result is taken, so this waits out a read that is still owed before
    // the members are destroyed.
    if (async_ && async_->data_.valid()) async_->data_.wait();
}

std::filesystem::path SceneManager::ScenesDir() const { return engine_.config().assetsDir / "scenes"; }

std::filesystem::path SceneManager::ScenePath(std::string_view name) const {
    return ResolveScene(ScenesDir(), name);
}

const std::string& SceneManager::ActiveSceneName() const { return engine_.SceneName(); }

// Each call writes over the one before, so of several in one frame only the last name is loaded.
void SceneManager::Load(std::string_view name) {
    pendingName_ = std::string(name);
    pending_ = true;
}

std::shared_ptr<SceneOperation> SceneManager::LoadAsync(std::string_view name) {
    auto op = std::make_shared<SceneOperation>();
    op->name_ = std::string(name);
    std::filesystem::path file = ScenePath(name);
    // Only reading and parsing run on the other thread; objects are made on the main loop.
    if (!reader_) reader_ = std::make_unique<FileReaderThread>();
    op->data_ = reader_->Read(file);
    if (async_ && async_->data_.valid()) async_->data_.wait();
    // Only the newest operation is advanced at frame ends.
    async_ = op;
    return op;
}

std::string SceneManager::Commit(const Json& document, const std::string& fileLabel,
                                 const std::string& sceneName) {
    // A new loader starts with an empty prefab cache, so prefab files are read again for each
    // load, on the calling thread even after a background read.
    SceneLoader loader(ScenesDir());
    StagedScene staged = loader.LoadJson(document, fileLabel);
    if (!staged.ok()) {
        LogError("scene \"" + sceneName + "\" not loaded: " + staged.error);
        lastError_ = staged.error;
        return staged.error;
    }
    engine_.UnloadSceneObjects();
    engine_.Adopt(std::move(staged.roots), sceneName);
    lastError_.clear();
    return "";
}

std::string SceneManager::LoadFileNow(const std::filesystem::path& file, const std::string& sceneName) {
    Json doc;
    if (std::string err = SceneLoader::ReadJson(file, doc); !err.empty()) {
        LogError("scene \"" + sceneName + "\" not loaded: " + err);
        lastError_ = err;
        return err;
    }
    return Commit(doc, file.string(), sceneName);
}

std::string SceneManager::LoadNow(std::string_view name) {
    return LoadFileNow(ScenePath(name), std::string(name));
}

// With kReadyAfterFrames at 3, the first frame end gives progress 0.3, the second 0.6, the third
// takes the data at 0.9, and the fourth can commit the scene and give 1.
void SceneManager::AdvanceBackgroundLoad(SceneOperation& op) {
    if (op.ready_) {
        // Ready at an earlier frame end: live now, unless the caller holds it back.
        if (!op.allowSceneActivation) return;
        op.error_ = Commit(op.document_, ScenePath(op.name_).string(), op.name_);
        op.document_ = Json();
        op.progress_ = op.error_.empty() ? 1.0f : 0.9f;
        op.done_ = true;
        pending_ = false;
        return;
    }
    ++op.framesEnded_;
    if (op.framesEnded_ < kReadyAfterFrames) {
        op.progress_ = 0.9f * static_cast<float>(op.framesEnded_) / static_cast<float>(kReadyAfterFrames);
        return;
    }
    // The data is due now: wait for the reading thread if it is still busy.
    auto [doc, err] = op.data_.valid() ? op.data_.get()
                                       : std::pair<Json, std::string>{Json(), "the scene file was not read"};
    // get() has emptied the future, so neither the destructor nor a later LoadAsync waits on it
    // again.
    op.ready_ = true;
    op.document_ = std::move(doc);
    op.error_ = err;
    op.progress_ = 0.9f;
    if (!err.empty()) {
        LogError("scene \"" + op.name_ + "\" not loaded: " + err);
        // EndOfFrame skips finished operations, so a failed read does not reach Commit.
        op.done_ = true;
    }
}

void SceneManager::EndOfFrame() {
    if (async_ && !async_->done_) AdvanceBackgroundLoad(*async_);
    if (pending_) {
        // Cleared before loading, so a Load called while the new scene is taken in stays pending
        // for the next frame end.
        pending_ = false;
        LoadNow(pendingName_);
    }
}

// These calls forward to the current engine, so one must exist before game code uses them.
void Scenes::Load(std::string_view name) { Engine::Current()->scenes().Load(name); }
std::shared_ptr<SceneOperation> Scenes::LoadAsync(std::string_view name) {
    return Engine::Current()->scenes().LoadAsync(name);
}
const std::string& Scenes::ActiveSceneName() { return Engine::Current()->scenes().ActiveSceneName(); }

}  // namespace mf
