#pragma once
// Animators: a state machine from a controller file drives clips on a character (or a door,
// a book, a panel). A controller file (JSON):
//   { "clips": "Humanoid.clips.json",            (a clip file beside it, or the clips inline)
//     "parameters": [ { "name": "walk", "type": "bool" }, { "name": "walkBlend", "type": "float", "default":
//     0 } ], "defaultState": "Idle", "states": [ { "name": "Idle", "clip": "Idle" }, { "name": "Walk",
//     "clip": "Walk", "speed": 1.0 } ], "transitions": [ { "from": "Idle", "to": "Walk", "when": [["walk",
//     "true"]], "duration": 0.2 },
//                      { "from": "Any", "to": "Fall", "when": [["walkBlend", ">", 0.5]] },
//                      { "from": "StandUp", "to": "Idle", "exitTime": 1.0 } ] }
// Conditions: [name, "true"], [name, "false"], [name, ">", number], [name, "<", number].
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/animation/AnimationClip.h"

namespace mf {

struct AnimatorParameter {
    std::string name;
    bool isFloat = false;
    float defaultValue = 0.0f;
};

struct AnimatorCondition {
    int parameter = 0;
    enum Op { True, False, Greater, Less } op = True;
    float threshold = 0.0f;
};

struct AnimatorTransition {
    int from = -1;  // -1: from any state
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.2f;   // cross-fade, seconds
    float exitTime = -1.0f;  // normalised time the source state must reach first (-1: none)
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: a state that holds the rest pose
    float speed = 1.0f;
};

class AnimatorController {
public:
    std::string label;  // the file, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int defaultState = 0;
    ClipLibrary clips;

    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

    // Reads a controller; clip files it names are found beside it (baseDir). Returns "" or the
    // first fault, naming its place in the file.
    static std::string Parse(const Json& document, const std::filesystem::path& baseDir,
                             AnimatorController& out);
    // Parse's reading, which may throw on a value of the wrong kind.
    static std::string ParseChecked(const Json& document, const std::filesystem::path& baseDir,
                                    AnimatorController& out);
    // Loads (and keeps) the controller file at path below the assets; nullptr after an error,
    // which is logged once.
    static std::shared_ptr<const AnimatorController> Load(const std::filesystem::path& assetsDir,
                                                          const std::string& path,
                                                          std::string* error = nullptr);
};

class Animator : public Component {
public:
    std::string controller;  // controller file below the assets folder
    float speed = 1.0f;
    // On: the root's position follows the clips' root tracks as movement. Off: the game moves it.
    bool applyRootMotion = false;
    // Set-up conveniences for models that just stand in a scene: bool parameters switched on
    // and a state entered when the controller first loads.
    std::vector<std::string> boolsOn;
    std::string startState;

    static void Describe(Schema<Animator>& s);

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // Jumps to the state at once (no fade); an unknown name is reported and changes nothing.
    void Play(const std::string& stateName);
    void CrossFade(const std::string& stateName, float duration);
    // Replaces the controller; parameters the new controller also has keep their values.
    void SetController(const std::string& path);
    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* runtimeController() const { return controller_.get(); }

    std::string currentStateName() const;
    std::string nextStateName() const;  // the state being faded to ("" when not fading)
    bool IsInTransition() const { return next_ >= 0; }
    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    // Time in the current state as a fraction of its clip's length (may pass 1).
    float normalizedTime() const;

    // The animation system calls this once a frame with scaled seconds.
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Animator() override;

private:
    void EnsureController();
    void Enter(int state, float fade);
    bool ConditionsHold(const AnimatorTransition& t) const;
    float ClipLength(int state) const;
    void ReportUnknown(std::string_view what, std::string_view name) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::string loadedPath_;
    std::vector<float> values_;  // parameter values, in the controller's order
    int current_ = -1, next_ = -1;
    float time_ = 0.0f, nextTime_ = 0.0f, fade_ = 0.0f, fadeDuration_ = 0.0f;
    glm::vec3 lastRoot_{0};
    PoseBinder binder_;
    std::vector<float> poseA_, poseB_;
    mutable std::vector<std::string> reported_;
};

// The legacy clip player: plays and cross-fades clips by name on layers; higher layers win
// over lower ones for the properties they animate.
class Animation : public Component {
public:
    std::string clips;  // clip file below the assets folder
    std::string clip;   // played by itself when playAutomatically is set
    bool playAutomatically = true;
    float speed = 1.0f;

    static void Describe(Schema<Animation>& s);
    // Plays a clip from its start on layer 0; an unknown name is reported and changes nothing.
    void Play(const std::string& name);
    void Play(const std::string& name, int layer);
    void CrossFade(const std::string& name, float fadeLength = 0.3f, int layer = 0);
    void Stop();
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;
    bool HasClip(std::string_view name) const;
    void SetClips(const std::string& path);

    void Advance(float dt);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Animation() override;

private:
    struct Layer {
        std::shared_ptr<const AnimationClip> current, previous;
        float time = 0, previousTime = 0, fade = 1, fadeLength = 0;
        bool playing = false;
    };
    void EnsureClips();
    void ReportMissingClip(const std::string& name) const;
    std::shared_ptr<const AnimationClip> Find(std::string_view name) const;
    Layer& LayerAt(int layer);
    std::shared_ptr<const ClipLibrary> library_;
    std::vector<Layer> layers_;
    PoseBinder binder_;
    std::vector<float> pose_, layerA_, layerB_;
    std::vector<uint8_t> touched_;
    bool loaded_ = false;
    std::string loadedPath_;
};

// Loads (and keeps) a clip file below the assets; nullptr after an error, logged once.
std::shared_ptr<const ClipLibrary> LoadClipLibrary(const std::filesystem::path& assetsDir,
                                                   const std::string& path, std::string* error = nullptr);

}  // namespace mf
