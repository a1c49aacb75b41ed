/*
 * Loads clip libraries and controller files through per-type caches, then plays them on objects in
 * two ways. Animator runs a state machine: Advance moves the clocks, takes at most one transition,
 * samples the current and incoming states into poses, blends them, and has its PoseBinder write
 * the result. Animation plays named clips on numbered layers, where a higher layer overrides just
 * the channels its clips touch. Both build each frame's pose from rest values, so a channel
 * without a track falls back to its authored value. Controllers and clips are shared and
 * read-only; clocks, parameter values and bindings belong to each component.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>

#include "platform/AssetPath.h"
#include "platform/Engine.h"
#include "platform/Interpolation.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/render/Registry.h"

namespace mf {
namespace {

// Prefers the engine that owns the object, then the current engine, and uses the relative folder
// "assets" when there is neither.
std::filesystem::path AssetsDirOf(const Component& c) {
    Engine* e = c.gameObject().OwnerEngine();
    if (!e) e = Engine::Current();
    return e ? e->config().assetsDir : std::filesystem::path("assets");
}

// Maps a running clock to a time inside the clip. fmod keeps the sign of the time, so reverse
// playback needs the shift: with length 2, a time of -0.5 becomes 1.5. A looping time equal to the
// length maps to 0, while a clip that does not loop stays at its end.
float SampleTime(const AnimationClip& clip, float time) {
    if (clip.loop) {
        const float t = std::fmod(time, clip.length);
        return t < 0 ? t + clip.length : t;
    }
    return std::clamp(time, 0.0f, clip.length);
}

// Reads JSON from a file with the loader's messages; "" on success.
std::string ReadJsonFile(const std::filesystem::path& file, Json& out) {
    std::string text;
    if (std::string e = SceneLoader::ReadText(file, text); !e.empty()) return e;
    return SceneLoader::ParseJson(text, file.string(), out);
}

// Assets that loaded are keyed by resolved file. Failures are keyed by resolved file too, or by
// "name:" and the requested path when the path itself was refused.
template <class T>
struct AssetCache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const T>> loaded;
    std::map<std::string, std::string> failed;
};

// Loads an asset file once per run: later requests share it, and a broken file is reported once
// and then answered from memory.
template <class T>
std::shared_ptr<const T> LoadCached(
    AssetCache<T>& cache, const std::filesystem::path& assetsDir, const std::string& path,
    const char* badPathPrefix, const char* errorPrefix,
    const std::function<std::string(const Json&, const std::filesystem::path&, T&)>& parse,
    std::string* error) {
    std::string bad;
    const std::filesystem::path file = ResolveAsset(assetsDir, path, &bad);
    // Held through reading and parsing, so two threads asking for one file do not both load it.
    // The mutex is not recursive: a parse callback must not ask the same cache for another asset.
    std::lock_guard lock(cache.mutex);
    if (!bad.empty()) {
        // Refused names are remembered by name, so each is reported once too.
        if (cache.failed.emplace("name:" + path, bad).second) LogError(badPathPrefix + bad);
        if (error) *error = bad;
        return nullptr;
    }
    // A hit is answered without touching the disk, so later edits to the file are not picked up
    // from here.
    if (auto it = cache.loaded.find(file.string()); it != cache.loaded.end()) return it->second;
    if (auto it = cache.failed.find(file.string()); it != cache.failed.end()) {
        if (error) *error = it->second;
        return nullptr;
    }
    Json doc;
    auto asset = std::make_shared<T>();
    std::string e = ReadJsonFile(file, doc);
    if (e.empty()) {
        // The callback gets the file's own folder, so references inside the file can be resolved
        // relative to it. On a fault the partly filled asset is dropped and only the message is
        // kept.
        e = parse(doc, file.parent_path(), *asset);
        if (!e.empty()) e = file.string() + ": " + e;
    }
    if (!e.empty()) {
        LogError(errorPrefix + e);
        cache.failed[file.string()] = e;
        if (error) *error = e;
        return nullptr;
    }
    cache.loaded[file.string()] = asset;
    return asset;
}

// Sampling a clip can create bindings, which leaves a pose filled earlier shorter than the binder.
// The missing tail gets rest values: with 3 values and 5 bindings, entries 3 and 4 are appended
// and the first three stay as they are.
void ExtendWithRest(const PoseBinder& binder, std::vector<float>& values) {
    if (values.size() >= binder.size()) return;
    std::vector<float> rest;
    binder.RestValues(rest);
    for (std::size_t i = values.size(); i < rest.size(); ++i) values.push_back(rest[i]);
}

}  // namespace

std::shared_ptr<const ClipLibrary> LoadClipLibrary(const std::filesystem::path& assetsDir,
                                                   const std::string& path, std::string* error) {
    // One cache serves the whole process, so components that name the same file share one library.
    static AssetCache<ClipLibrary> cache;
    return LoadCached<ClipLibrary>(
        cache, assetsDir, path, "clip file ", "",
        [](const Json& doc, const std::filesystem::path&, ClipLibrary& library) {
            return ParseClipLibrary(doc, library);
        },
        error);
}

// ---------------------------------------------------------------------------------------------
// Controller files
// ---------------------------------------------------------------------------------------------
int AnimatorController::FindState(std::string_view name) const {
    // The index returned here is how transitions, defaultState and a running Animator refer to a
    // state, so the order of states must not change after parsing.
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// The index is also the parameter's slot in each Animator's values_, which SetController fills in
// the same order.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string AnimatorController::Parse(const Json& doc, const std::filesystem::path& baseDir,
                                      AnimatorController& out) {
    // A value of an unexpected kind where the reader takes it for granted is a fault of the file.
    try {
        // For example, "type": 5 on a parameter makes value() throw, because its fallback covers a
        // missing key and not a wrong kind.
        return ParseChecked(doc, baseDir, out);
    } catch (const Json::exception& e) {
        return std::string("a value has the wrong kind (") + e.what() + ")";
    }
}

// Sections are read in order of dependence: states look up clips, conditions look up parameters,
// and transitions look up states, all by name. The first fault ends the reading and leaves out
// partly filled, so a caller must discard it unless the result is "".
std::string AnimatorController::ParseChecked(const Json& doc, const std::filesystem::path& baseDir,
                                             AnimatorController& out) {
    if (!doc.is_object()) return "expected an object";
    // Refusing unknown keys turns a misspelling such as "transition" into an error instead of a
    // section that is silently ignored.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        static const char* const kKeys[] = {"clips", "parameters", "defaultState", "states", "transitions"};
        if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
            return "unknown field \"" + it.key() + "\"";
    }
    if (doc.contains("clips")) {
        const Json& clips = doc["clips"];
        if (clips.is_string()) {
            Json clipDoc;
            std::string bad;
            // A clip file is found relative to the controller's folder. It is read directly into
            // this controller's own library, not through the cache behind LoadClipLibrary.
            const std::filesystem::path file = ResolveAsset(baseDir, clips.get<std::string>(), &bad);
            if (!bad.empty()) return "clips: " + bad;
            if (std::string e = ReadJsonFile(file, clipDoc); !e.empty()) return "clips: " + e;
            if (std::string e = ParseClipLibrary(clipDoc, out.clips); !e.empty())
                return file.string() + ": " + e;
        } else if (std::string e = ParseClipLibrary(clips, out.clips); !e.empty()) {
            return e;
        }
    }
    if (doc.contains("parameters")) {
        const Json& ps = doc["parameters"];
        if (!ps.is_array()) return "parameters: expected an array";
        for (std::size_t i = 0; i < ps.size(); ++i) {
            const std::string where = "parameters[" + std::to_string(i) + "]";
            const Json& p = ps[i];
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
                return where + ": expected {\"name\": …}";
            AnimatorParameter param;
            param.name = p["name"].get<std::string>();
            const std::string type = p.value("type", std::string("bool"));
            if (type != "bool" && type != "float") return where + ".type: expected \"bool\" or \"float\"";
            param.isFloat = type == "float";
            // Every parameter is stored as a float, bools as 1 or 0. A number given for a bool is
            // kept as it is and tested against 0.5 later, so 0.7 counts as true.
            if (p.contains("default")) {
                const Json& d = p["default"];
                if (d.is_boolean())
                    param.defaultValue = d.get<bool>() ? 1.0f : 0.0f;
                else if (d.is_number())
                    param.defaultValue = d.get<float>();
                else
                    return where + ".default: expected a boolean or a number";
            }
            // Lookups return the first match, so a second parameter of the same name could not be
            // reached.
            if (out.FindParameter(param.name) >= 0) return where + ": parameter \"" + param.name + "\" twice";
            out.parameters.push_back(param);
        }
    }
    if (!doc.contains("states") || !doc["states"].is_array() || doc["states"].empty())
        return "states: expected an array of at least one state";
    const Json& ss = doc["states"];
    for (std::size_t i = 0; i < ss.size(); ++i) {
        const std::string where = "states[" + std::to_string(i) + "]";
        const Json& s = ss[i];
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
            return where + ": expected {\"name\": …}";
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        if (out.FindState(state.name) >= 0) return where + ": state \"" + state.name + "\" twice";
        // A state may have no clip: it then shows the rest pose and counts as one second long for
        // exit times.
        if (s.contains("clip")) {
            if (!s["clip"].is_string()) return where + ".clip: expected a string";
            auto it = out.clips.find(s["clip"].get<std::string>());
            if (it == out.clips.end())
                return where + ".clip: no clip named \"" + s["clip"].get<std::string>() + "\"";
            state.clip = it->second;
        }
        if (s.contains("speed")) {
            if (!s["speed"].is_number()) return where + ".speed: expected a number";
            state.speed = s["speed"].get<float>();
        }
        out.states.push_back(std::move(state));
    }
    if (doc.contains("defaultState")) {
        if (!doc["defaultState"].is_string()) return "defaultState: expected a string";
        out.defaultState = out.FindState(doc["defaultState"].get<std::string>());
        if (out.defaultState < 0)
            return "defaultState: no state named \"" + doc["defaultState"].get<std::string>() + "\"";
    }
    if (doc.contains("transitions")) {
        const Json& ts = doc["transitions"];
        if (!ts.is_array()) return "transitions: expected an array";
        for (std::size_t i = 0; i < ts.size(); ++i) {
            const std::string where = "transitions[" + std::to_string(i) + "]";
            const Json& t = ts[i];
            if (!t.is_object()) return where + ": expected an object";
            AnimatorTransition tr;
            // "Any" is a reserved word here: it leaves tr.from unset, and Advance reads a negative
            // from as "whatever state is current".
            const std::string from = t.value("from", std::string("Any"));
            if (from != "Any") {
                tr.from = out.FindState(from);
                if (tr.from < 0) return where + ".from: no state named \"" + from + "\"";
            }
            if (!t.contains("to") || !t["to"].is_string()) return where + ".to: expected a state name";
            tr.to = out.FindState(t["to"].get<std::string>());
            if (tr.to < 0) return where + ".to: no state named \"" + t["to"].get<std::string>() + "\"";
            if (t.contains("duration")) {
                if (!t["duration"].is_number() || t["duration"].get<float>() < 0)
                    return where + ".duration: expected a number ≥ 0";
                tr.duration = t["duration"].get<float>();
            }
            // Measured in lengths of the source state's clip, not in seconds: with a 2 second
            // clip, 0.75 is reached at 1.5 seconds. Values above 1 wait for further cycles, and a
            // negative value means no exit time.
            if (t.contains("exitTime")) {
                if (!t["exitTime"].is_number()) return where + ".exitTime: expected a number";
                tr.exitTime = t["exitTime"].get<float>();
            }
            if (t.contains("when")) {
                const Json& w = t["when"];
                if (!w.is_array()) return where + ".when: expected an array of conditions";
                for (std::size_t k = 0; k < w.size(); ++k) {
                    const std::string cw = where + ".when[" + std::to_string(k) + "]";
                    const Json& c = w[k];
                    if (!c.is_array() || c.size() < 2 || !c[0].is_string() || !c[1].is_string())
                        return cw + ": expected [parameter, \"true\" | \"false\" | \">\" | \"<\", …]";
                    AnimatorCondition cond;
                    cond.parameter = out.FindParameter(c[0].get<std::string>());
                    if (cond.parameter < 0)
                        return cw + ": no parameter named \"" + c[0].get<std::string>() + "\"";
                    const std::string op = c[1].get<std::string>();
                    // "true" and "false" are kept to bool parameters, but ">" and "<" are accepted
                    // for both kinds, since a bool is held as 0 or 1.
                    const bool isFloat = out.parameters[static_cast<std::size_t>(cond.parameter)].isFloat;
                    if (op == "true" || op == "false") {
                        if (isFloat) return cw + ": \"" + op + "\" tests a bool parameter";
                        cond.op = op == "true" ? AnimatorCondition::True : AnimatorCondition::False;
                    } else if (op == ">" || op == "<") {
                        if (c.size() != 3 || !c[2].is_number()) return cw + ": \"" + op + "\" needs a number";
                        cond.op = op == ">" ? AnimatorCondition::Greater : AnimatorCondition::Less;
                        cond.threshold = c[2].get<float>();
                    } else {
                        return cw + ": unknown test \"" + op + "\"";
                    }
                    tr.conditions.push_back(cond);
                }
            }
            // ConditionsHold is true for an empty list, so a transition with neither condition nor
            // exit time would fire as soon as its source state was checked.
            if (tr.conditions.empty() && tr.exitTime < 0)
                return where + ": a transition needs conditions or an exit time";
            out.transitions.push_back(std::move(tr));
        }
    }
    return "";
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::filesystem::path& assetsDir,
                                                                   const std::string& path,
                                                                   std::string* error) {
    static AssetCache<AnimatorController> cache;
    return LoadCached<AnimatorController>(
        cache, assetsDir, path, "animator controller ", "animator controller ",
        [&path](const Json& doc, const std::filesystem::path& folder, AnimatorController& c) {
            // The cache is keyed by resolved file, so the label is the path used by whoever asked
            // first.
            c.label = path;
            return Parse(doc, folder, c);
        },
        error);
}

// ---------------------------------------------------------------------------------------------
// Animator
// ---------------------------------------------------------------------------------------------
void Animator::Describe(Schema<Animator>& s) {
    s.Field("controller", &Animator::controller)
        .Field("speed", &Animator::speed)
        .Field("applyRootMotion", &Animator::applyRootMotion)
        .Field("boolsOn", &Animator::boolsOn)
        .Field("startState", &Animator::startState)
        .Operation("Play", &Animator::Play);
}

// The order matters: loading enters the controller's default state and fills in parameter
// defaults, then boolsOn overrides some of them, and startState last replaces the default state.
void Animator::Awake() {
    EnsureController();
    for (const std::string& name : boolsOn) SetBool(name, true);
    if (!startState.empty()) Play(startState);
}
void Animator::OnEnable() { Registry<Animator>::Add(this); }
void Animator::OnDisable() { Registry<Animator>::Remove(this); }
// Repeated from OnDisable so that the registry keeps no pointer to a destroyed animator if
// OnDisable did not run first.
Animator::~Animator() { Registry<Animator>::Remove(this); }

void Animator::ReportUnknown(std::string_view what, std::string_view name) const {
    // A named controller file that could not be used was reported once, with the file.
    if (!controller_ && !controller.empty()) return;
    std::string message = "Animator on \"" + gameObject().name + "\": no " + std::string(what) + " named \"" +
                          std::string(name) + "\"";
    // Getters may be called every frame, so each distinct message is logged once per animator and
    // remembered.
    if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
    reported_.push_back(message);
    LogWarning(message);
}

// Notices when the controller field was changed directly and loads the new file at the next use. A
// controller handed over as an object changes neither string, so this check leaves it in place.
void Animator::EnsureController() {
    if (controller == loadedPath_) return;  // loaded, or failed before and reported then
    // Recorded before loading, so a file that fails is not tried again on every call.
    loadedPath_ = controller;
    SetController(controller.empty() ? nullptr : AnimatorController::Load(AssetsDirOf(*this), controller));
}

// Both strings are set, so the next EnsureController sees a match and does not load a second time.
void Animator::SetController(const std::string& path) {
    controller = path;
    loadedPath_ = path;
    SetController(path.empty() ? nullptr : AnimatorController::Load(AssetsDirOf(*this), path));
}

// Swaps the controller and restarts the state machine in its default state. Null is allowed: it
// clears the parameters and leaves no current state, which makes Advance return early.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    // Put back the rest pose first, so what the new controller does not animate stands as authored.
    if (binder_.root() && binder_.size() > 0) {
        std::vector<float> rest;
        binder_.RestValues(rest);
        binder_.Apply(rest);
    }
    std::vector<float> values;
    if (c) {
        for (const AnimatorParameter& p : c->parameters) {
            float v = p.defaultValue;
            // Parameters that keep both name and type keep their value across the swap: a float
            // "speed" at 3.5 stays 3.5, but if "speed" is now a bool it takes its new default.
            if (controller_) {
                const int old = controller_->FindParameter(p.name);
                if (old >= 0 && controller_->parameters[static_cast<std::size_t>(old)].isFloat == p.isFloat)
                    v = values_[static_cast<std::size_t>(old)];
            }
            values.push_back(v);
        }
    }
    controller_ = std::move(c);
    values_ = std::move(values);
    // The old bindings go with the old clips. The fresh binder has no root, which makes the next
    // Advance bind it to the object, and its bindRootPosition starts out true, so it has to be
    // cleared again.
    binder_ = PoseBinder{};
    binder_.bindRootPosition = false;
    // State indices belong to the controller they came from, so both are cleared before Enter
    // could take an old one as a starting point.
    current_ = next_ = -1;
    if (controller_ && !controller_->states.empty()) Enter(controller_->defaultState, 0.0f);
}

bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// Writes 1 or 0 into the parameter's slot without checking its declared type. SetFloat likewise
// stores its number unchanged, even for a bool.
void Animator::SetBool(std::string_view name, bool value) {
    EnsureController();
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) return ReportUnknown("parameter", name);
    values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

// Being const, the getters cannot load a controller. After the controller field changes they
// answer from the old one until Advance or a non-const call such as SetBool loads the new one.
bool Animator::GetBool(std::string_view name) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) return ReportUnknown("parameter", name), false;
    return values_[static_cast<std::size_t>(i)] >= 0.5f;
}

void Animator::SetFloat(std::string_view name, float value) {
    EnsureController();
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) return ReportUnknown("parameter", name);
    values_[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = controller_ ? controller_->FindParameter(name) : -1;
    if (i < 0) return ReportUnknown("parameter", name), 0.0f;
    return values_[static_cast<std::size_t>(i)];
}

// Restarts the state from time 0 even when it is already current, and ends any running fade.
void Animator::Play(const std::string& stateName) {
    EnsureController();
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) return ReportUnknown("state", stateName);
    Enter(s, 0.0f);
}

void Animator::CrossFade(const std::string& stateName, float duration) {
    EnsureController();
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) return ReportUnknown("state", stateName);
    Enter(s, duration);
}

void Animator::Enter(int state, float fade) {
    if (next_ >= 0) {
        // A new fade starts from where the running one was heading.
        current_ = next_;
        time_ = nextTime_;
        next_ = -1;
    }
    // A fade needs two different states, so asking for the current one restarts it without a
    // blend. This test must come after the promotion above, which may just have made the requested
    // state current.
    if (fade <= 0.0f || current_ < 0 || state == current_) {
        current_ = state;
        time_ = 0.0f;
        next_ = -1;
    } else {
        next_ = state;
        nextTime_ = 0.0f;
        fade_ = 0.0f;
        fadeDuration_ = fade;
    }
    // Root motion is measured as a difference from lastRoot_. Taking it afresh from the clip that
    // is now current keeps the offset between two clips from counting as movement.
    if (controller_ && current_ >= 0) {
        const auto& clip = controller_->states[static_cast<std::size_t>(current_)].clip;
        lastRoot_ = clip ? binder_.RootPosition(*clip, SampleTime(*clip, time_)) : glm::vec3(0);
    }
}

std::string Animator::currentStateName() const {
    if (!controller_ || current_ < 0) return "";
    return controller_->states[static_cast<std::size_t>(current_)].name;
}

std::string Animator::nextStateName() const {
    if (!controller_ || next_ < 0) return "";
    return controller_->states[static_cast<std::size_t>(next_)].name;
}

// Needs a controller and a valid state index; the callers check both.
float Animator::ClipLength(int state) const {
    const auto& clip = controller_->states[static_cast<std::size_t>(state)].clip;
    return clip ? clip->length : 1.0f;
}

// Not wrapped: a looping 2 second clip at time 5 gives 2.5, which lets an exit time count whole
// cycles.
float Animator::normalizedTime() const {
    if (!controller_ || current_ < 0) return 0.0f;
    return time_ / ClipLength(current_);
}

// All conditions must hold. The comparisons are strict, so a value equal to the threshold passes
// neither ">" nor "<", and the negated form makes NaN fail both.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const float v = values_[static_cast<std::size_t>(c.parameter)];
        switch (c.op) {
            case AnimatorCondition::True:
                if (v < 0.5f) return false;
                break;
            case AnimatorCondition::False:
                if (v >= 0.5f) return false;
                break;
            case AnimatorCondition::Greater:
                if (!(v > c.threshold)) return false;
                break;
            case AnimatorCondition::Less:
                if (!(v < c.threshold)) return false;
                break;
        }
    }
    return true;
}

// Works in a fixed order: clocks, end of a fade, transitions, pose, root motion. Each stage relies
// on the current_ and next_ that the one before it left.
void Animator::Advance(float dt) {
    EnsureController();
    if (!controller_ || current_ < 0) return;
    if (!binder_.root()) {
        binder_.Reset(gameObject());
        binder_.bindRootPosition = false;
    }
    const float step = dt * speed;
    const AnimatorState* cur = &controller_->states[static_cast<std::size_t>(current_)];
    time_ += step * cur->speed;
    if (next_ >= 0) {
        nextTime_ += step * controller_->states[static_cast<std::size_t>(next_)].speed;
        // Uses the size of the step so that a fade also finishes when speed is negative. State
        // speeds do not count: a 0.4 second fade takes 0.2 seconds at animator speed 2, however
        // fast either state plays.
        fade_ += std::fabs(step);
        if (fade_ >= fadeDuration_) {
            current_ = next_;
            time_ = nextTime_;
            next_ = -1;
            cur = &controller_->states[static_cast<std::size_t>(current_)];
            // The current clip has changed, so the reference point for root motion must come from
            // the new clip at its own time.
            if (cur->clip) lastRoot_ = binder_.RootPosition(*cur->clip, SampleTime(*cur->clip, time_));
        }
    }
    // Transitions wait until a running fade ends and are not tested while time stands still. The
    // first match in file order wins, so the order in the file is the priority.
    if (next_ < 0 && step != 0.0f) {
        for (const AnimatorTransition& t : controller_->transitions) {
            // A transition from "Any" is skipped when its target is already current; otherwise one
            // whose conditions stay true would restart that state on every step.
            if (t.from >= 0 ? t.from != current_ : t.to == current_) continue;
            if (t.exitTime >= 0.0f && normalizedTime() < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            Enter(t.to, t.duration);
            break;
        }
    }
    // The pose: the current state, blended toward the next one while fading.
    binder_.RestValues(poseA_);
    // Read again because a transition without a duration has just replaced current_.
    cur = &controller_->states[static_cast<std::size_t>(current_)];
    // The last argument leaves the root's position out of the pose; it is turned into movement
    // further down.
    if (cur->clip) binder_.Sample(*cur->clip, SampleTime(*cur->clip, time_), poseA_, nullptr, true);
    if (next_ >= 0) {
        const AnimatorState& nxt = controller_->states[static_cast<std::size_t>(next_)];
        binder_.RestValues(poseB_);
        if (nxt.clip) binder_.Sample(*nxt.clip, SampleTime(*nxt.clip, nextTime_), poseB_, nullptr, true);
        // Sampling the incoming clip may have added bindings that poseA_ lacks. With rest values
        // there, a property only the incoming clip animates blends in from rest.
        ExtendWithRest(binder_, poseA_);
        // With 0.1 of a 0.4 second fade done, w is 0.25, so a channel going from 10 to 20 is
        // written as 12.5.
        const float w = fadeDuration_ > 0 ? Clamp01(fade_ / fadeDuration_) : 1.0f;
        for (std::size_t i = 0; i < poseA_.size() && i < poseB_.size(); ++i)
            poseA_[i] = LerpUnclamped(poseA_[i], poseB_[i], w);
    }
    binder_.Apply(poseA_);
    // Only the current clip drives root motion, even during a fade. lastRoot_ is kept up to date
    // with applyRootMotion off as well, so turning it on later does not release the movement
    // gathered meanwhile.
    if (cur->clip) {
        const glm::vec3 now = binder_.RootPosition(*cur->clip, SampleTime(*cur->clip, time_));
        // Take a looping 1 second clip that moves the root from 0 to 2 and a step from 0.9 to 1.1.
        // The sampled positions go from 1.8 to 0.2, a delta of -1.6, and adding the cycle's 2
        // gives the true 0.4. The clip's end is asked for by its raw length because SampleTime
        // would wrap it to 0.
        glm::vec3 delta = now - lastRoot_;
        // A looping clip that wrapped round carries its whole cycle's movement on.
        if (cur->clip->loop && step * cur->speed > 0 && glm::length(delta) > 0 &&
            SampleTime(*cur->clip, time_) < SampleTime(*cur->clip, time_ - step * cur->speed))
            delta +=
                binder_.RootPosition(*cur->clip, cur->clip->length) - binder_.RootPosition(*cur->clip, 0.0f);
        lastRoot_ = now;
        if (applyRootMotion && glm::length(delta) > 0) transform().Translate(delta, Space::Self);
    }
}

// ---------------------------------------------------------------------------------------------
// Legacy clip player
// ---------------------------------------------------------------------------------------------
void Animation::Describe(Schema<Animation>& s) {
    // Play is overloaded, so the cast picks the version that takes only a name.
    s.Field("clips", &Animation::clips)
        .Field("clip", &Animation::clip)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("speed", &Animation::speed)
        .Operation("Play", static_cast<void (Animation::*)(const std::string&)>(&Animation::Play))
        .Operation("Stop", &Animation::Stop);
}

// The path is recorded before loading, so a failed file leaves library_ null and is not tried
// again until clips changes. Layers hold their clips by shared pointer, so what is playing
// outlives a change of library.
void Animation::EnsureClips() {
    if (loaded_ && loadedPath_ == clips) return;
    loaded_ = true;
    loadedPath_ = clips;
    library_ = clips.empty() ? nullptr : LoadClipLibrary(AssetsDirOf(*this), clips);
}

void Animation::Awake() { EnsureClips(); }

// Re-enabling during playback carries on where the clip was, because a layer is still marked as
// playing. After Stop, or once every clip has ended, the automatic clip starts from the beginning.
void Animation::OnEnable() {
    Registry<Animation>::Add(this);
    if (playAutomatically && !clip.empty() && !isPlaying()) Play(clip);
}

void Animation::OnDisable() { Registry<Animation>::Remove(this); }
Animation::~Animation() { Registry<Animation>::Remove(this); }

std::shared_ptr<const AnimationClip> Animation::Find(std::string_view name) const {
    if (!library_) return nullptr;
    auto it = library_->find(std::string(name));
    return it == library_->end() ? nullptr : it->second;
}

// Does not load anything, so the answer comes from the library loaded last.
bool Animation::HasClip(std::string_view name) const { return Find(name) != nullptr; }

void Animation::SetClips(const std::string& path) {
    clips = path;
    EnsureClips();
}

// Creates layers on demand and forces the number into 0..15: layer 20 becomes 15 and -1 becomes 0.
// Layers skipped over stay without a clip, and Advance passes them by.
Animation::Layer& Animation::LayerAt(int layer) {
    const std::size_t i = static_cast<std::size_t>(std::clamp(layer, 0, 15));
    if (layers_.size() <= i) layers_.resize(i + 1);
    return layers_[i];
}

void Animation::ReportMissingClip(const std::string& name) const {
    // A named clip file that could not be used was reported once, with the file.
    if (!library_ && !clips.empty()) return;
    LogWarning("Animation on \"" + gameObject().name + "\": no clip named \"" + name + "\"");
}

void Animation::Play(const std::string& name) { Play(name, 0); }

// Starts the clip from 0 at full weight, dropping any fade on that layer. An unknown name is
// reported and leaves playback as it was.
void Animation::Play(const std::string& name, int layer) {
    EnsureClips();
    auto c = Find(name);
    if (!c) {
        ReportMissingClip(name);
        return;
    }
    Layer& l = LayerAt(layer);
    l.current = c;
    l.previous = nullptr;
    l.time = 0;
    l.fade = 1;
    l.playing = true;
}

// With no clip to fade from, or no fade length, this is a plain Play. A clip that has ended or
// been stopped is still the layer's current one, so its held pose can be faded out.
void Animation::CrossFade(const std::string& name, float fadeLength, int layer) {
    EnsureClips();
    Layer& l = LayerAt(layer);
    if (fadeLength <= 0.0f || !l.current) return Play(name, layer);
    auto c = Find(name);
    if (!c) {
        ReportMissingClip(name);
        return;
    }
    // Only one outgoing clip is kept: fading to C while A fades to B drops A and starts from B
    // alone. The outgoing clip keeps its own time so that it moves on during the fade.
    l.previous = l.current;
    l.previousTime = l.time;
    l.current = c;
    l.time = 0;
    l.fade = 0;
    l.fadeLength = fadeLength;
    l.playing = true;
}

// Freezes the clocks but keeps each layer's clip, so Advance goes on writing the pose at the
// stopped time and the object does not return to rest.
void Animation::Stop() {
    for (Layer& l : layers_) l.playing = false;
}

// Only a layer's current clip counts; one that is fading out does not.
bool Animation::IsPlaying(std::string_view name) const {
    for (const Layer& l : layers_)
        if (l.playing && l.current && l.current->name == name) return true;
    return false;
}

bool Animation::isPlaying() const {
    for (const Layer& l : layers_)
        if (l.playing) return true;
    return false;
}

// Moves every layer's clock first, then builds the pose from layer 0 upward. Until something has
// been played there are no layers, and the object is neither bound nor written to.
void Animation::Advance(float dt) {
    if (layers_.empty()) return;
    if (!binder_.root()) binder_.Reset(gameObject());
    const float step = dt * speed;
    for (Layer& l : layers_) {
        if (!l.playing || !l.current) continue;
        l.time += step;
        if (l.previous) {
            l.previousTime += step;
            // Here fade is a share from 0 to 1, not seconds as in Animator: a step of 0.1 with a
            // fade length of 0.5 adds 0.2.
            l.fade += l.fadeLength > 0 ? std::fabs(step) / l.fadeLength : 1.0f;
            if (l.fade >= 1.0f) l.previous = nullptr;
        }
        if (!l.current->loop && l.time >= l.current->length) {
            // A clip that does not loop holds its last pose once it ends.
            l.time = l.current->length;
            l.playing = false;
        }
    }
    binder_.RestValues(pose_);
    for (Layer& l : layers_) {
        if (!l.current) continue;
        // Each layer starts from the result of the layers below it, so a clip fading in on an
        // upper layer blends from that pose rather than from rest.
        layerA_ = pose_;
        touched_.assign(binder_.size(), 0);
        binder_.Sample(*l.current, SampleTime(*l.current, l.time), layerA_, &touched_, false);
        if (l.previous) {
            layerB_ = pose_;
            // Marks into the same touched_ as the current clip, so channels animated by either of
            // the two are written back.
            binder_.Sample(*l.previous, SampleTime(*l.previous, l.previousTime), layerB_, &touched_, false);
            ExtendWithRest(binder_, layerA_);
            ExtendWithRest(binder_, pose_);
            // The weight belongs to the current clip, held in layerA_, so the blend runs from B to
            // A, the reverse of Animator. At 0.25, a previous value of 8 and a current value of 0
            // give 6.
            const float w = Clamp01(l.fade);
            for (std::size_t i = 0; i < layerA_.size() && i < layerB_.size(); ++i)
                layerA_[i] = LerpUnclamped(layerB_[i], layerA_[i], w);
        }
        // The current clip may have added bindings too, so pose_ must grow even without a fade, or
        // the loop below would stop short of them.
        ExtendWithRest(binder_, pose_);
        // If layer 0 animates a rotation and an alpha and layer 1 only the alpha, the result keeps
        // layer 0's rotation and takes layer 1's alpha.
        for (std::size_t i = 0; i < touched_.size() && i < pose_.size() && i < layerA_.size(); ++i)
            if (touched_[i]) pose_[i] = layerA_[i];
    }
    // Runs on each Advance even when no clip is playing, so a held pose keeps overriding what
    // other code writes to the bound properties.
    binder_.Apply(pose_);
}

}  // namespace mf
