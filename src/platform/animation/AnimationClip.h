#pragma once
// Keyframe clips: curves over time for properties of an object and its children — local
// position, rotation (Euler degrees) and scale, the active flag, the first material's colour
// and emission, and any number field a component describes (an interface group's alpha, an
// image's colour). A clip file:
//   { "clips": { "DoorOpen": { "length": 1.0, "loop": false, "tracks": [
//       { "path": "Hinge", "property": "rotation.y", "keys": [[0, 0], [1, 95]] },
//       { "path": "", "property": "CanvasGroup.alpha", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]] } ] } } }
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Handle.h"
#include "platform/Reflection.h"
#include "platform/animation/EasingCurve.h"

namespace mf {

class GameObject;

enum class TrackKind {
    Position,          // index 0..2
    Rotation,          // local Euler degrees, index 0..2
    Scale,             // index 0..2
    Active,            // on while the value is at least 0.5
    MaterialColor,     // first material, index 0..3
    MaterialEmission,  // first material, index 0..2
    Field,             // a described number field of a component (index -1 for a plain number)
};

struct ClipTrack {
    std::string path;      // child path from the animated object ("" for the object itself)
    std::string property;  // as written in the file
    TrackKind kind = TrackKind::Position;
    int index = 0;
    std::string componentType;  // for Field
    std::string field;          // for Field
    EasingCurve curve;
};

struct AnimationClip {
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<ClipTrack> tracks;
};

using ClipLibrary = std::map<std::string, std::shared_ptr<const AnimationClip>>;

// Reads { "clips": { name: CLIP, … } } (or the clips object itself). Returns "" or the first
// fault with its place in the file.
std::string ParseClipLibrary(const Json& document, ClipLibrary& out);
// Reads one property name into kind, index, component type and field.
std::string ParseTrackProperty(const std::string& property, ClipTrack& track);

// The properties clips animate on one object tree, each with the value it had before any clip
// touched it. Animators and clip players sample clips into a value per binding, blend, and write
// the result back in one go.
class PoseBinder {
public:
    // Animators leave the root's position to the game (or to root motion): they never bind it.
    bool bindRootPosition = true;
    void Reset(GameObject& root);
    // The binding of a track (made on first use), or -1 when its object or component is missing.
    int Bind(const ClipTrack& track);
    std::size_t size() const { return bindings_.size(); }
    // Rest values of every binding.
    void RestValues(std::vector<float>& out) const;
    // Writes the clip's value at time into values (one per binding); marks touched bindings.
    void Sample(const AnimationClip& clip, float time, std::vector<float>& values,
                std::vector<uint8_t>* touched, bool skipRootPosition);
    void Apply(const std::vector<float>& values);
    // Where the clip puts the root's local position at time (rest where it has no track).
    glm::vec3 RootPosition(const AnimationClip& clip, float time);
    GameObject* root() const { return root_.Get(); }

private:
    struct Binding {
        Ref<GameObject> object;
        TrackKind kind;
        int index;
        const FieldInfo* field = nullptr;
        Ref<Component> component;
        float rest = 0;
        std::string key;
    };
    struct RestTransform {
        glm::vec3 pos, euler, scale;
    };
    // The transform channels of one bound object, written together; what was written last is
    // kept so that a channel whose value and transform are unchanged is not converted again.
    struct PoseGroup {
        Ref<GameObject> object;
        RestTransform rest;
        glm::vec3 pos, euler, scale;  // this frame's values
        bool hasPos = false, hasRot = false, hasScale = false;
        glm::vec3 lastEuler{0};
        uint64_t writtenVersion = 0;  // the transform's own version after the last write; 0 none
    };
    std::vector<int>& TrackBindings(const AnimationClip& clip);
    const RestTransform& RestOf(GameObject& object);
    void GroupNewBindings();
    std::vector<PoseGroup> groups_;
    std::vector<int> groupOf_;  // per binding: its object's group, -1 for other kinds
    std::map<std::pair<uint32_t, uint32_t>, RestTransform> restTransforms_;
    Ref<GameObject> root_;
    std::vector<Binding> bindings_;
    std::map<std::string, int> byKey_;
    std::map<const AnimationClip*, std::vector<int>> clipBindings_;
    std::vector<std::string> reported_;
};

}  // namespace mf
