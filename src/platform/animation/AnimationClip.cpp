/*
 * Reads clip libraries from JSON and puts sampled clips onto a tree of game objects.
 * ParseClipLibrary turns property strings and keys into typed tracks; PoseBinder resolves those
 * tracks under one root into bindings_, and a binding's index is also its slot in the value arrays
 * the caller passes around. The order is Reset with a root, Sample for one or more clips, which
 * binds their tracks on first use, then Apply, which gathers the transform channels per object and
 * writes them together. Rest values are captured at binding and fill the channels no clip drives.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/physics/Colliders.h"
#include "platform/render/RecordCodec.h"
#include "platform/render/RenderComponents.h"

namespace mf {
namespace {

// Gives the element's place in a vector or colour, or -1 for any other text, the empty string
// included. Callers set the upper limit themselves, so \"w\" passes here but is refused for a
// position.
int AxisIndex(std::string_view s) {
    if (s == "x" || s == "r") return 0;
    if (s == "y" || s == "g") return 1;
    if (s == "z" || s == "b") return 2;
    if (s == "w" || s == "a") return 3;
    return -1;
}

// A read context for writing one number into a described field.
class ValueReader : public ReadContext {
public:
    std::string error;
    // Keeps the first reason; later ones are dropped.
    bool Fail(const std::string& reason) override {
        if (error.empty()) error = reason;
        return false;
    }
    void Push(std::string_view) override {}
    void Push(std::size_t) override {}
    void Pop() override {}
    void Reference(std::string_view, void*, Assign) override { Fail("references cannot be animated"); }
};

// Goes through the field's own JSON form, so numbers, booleans and arrays can be read without
// knowing the C++ type behind them. An index of -1 means the whole value; a value that isn't
// numeric, or an index past the end, reads as 0.
float ReadFieldValue(Component& c, const FieldInfo& f, int index) {
    NullWriteContext w;
    const Json j = f.write(c.Type().self(&c), w);
    if (index < 0)
        return j.is_number() ? j.get<float>() : (j.is_boolean() ? (j.get<bool>() ? 1.0f : 0.0f) : 0.0f);
    if (j.is_array() && index < static_cast<int>(j.size()) && j[static_cast<std::size_t>(index)].is_number())
        return j[static_cast<std::size_t>(index)].get<float>();
    return 0.0f;
}

// Changes one number by writing the whole field to JSON, replacing the element and reading it
// back, so the other elements keep their current values: setting index 1 of [1, 2, 3] to 9 reads
// back [1, 9, 3].
void WriteFieldValue(Component& c, const FieldInfo& f, int index, float value) {
    NullWriteContext w;
    void* self = c.Type().self(&c);
    Json j = f.write(self, w);
    if (index < 0) {
        // A boolean stays a boolean, switched at 0.5, so a curve blended between 0 and 1 flips it
        // halfway.
        j = j.is_boolean() ? Json(value >= 0.5f) : Json(value);
    } else {
        if (!j.is_array() || index >= static_cast<int>(j.size())) return;
        j[static_cast<std::size_t>(index)] = value;
    }
    ValueReader r;
    f.read(self, j, r);
    // Told after a write to any field of a collider, whether or not that field concerns its shape.
    if (auto* collider = dynamic_cast<Collider*>(&c)) collider->ShapeFieldsWritten();
}

}  // namespace

// Fills the track's kind, index and field from text such as \"position.x\" (head \"position\",
// rest \"x\", index 0) and returns an empty string, or the error message. On an error the track
// may be partly filled and shouldn't be used.
std::string ParseTrackProperty(const std::string& property, ClipTrack& t) {
    const std::size_t dot = property.find('.');
    const std::string head = property.substr(0, dot);
    const std::string rest = dot == std::string::npos ? "" : property.substr(dot + 1);
    auto vectorIndex = [&](TrackKind kind, int maxIndex) -> std::string {
        t.kind = kind;
        t.index = AxisIndex(rest);
        // A bare \"position\" fails here as well, since its empty rest gives index -1.
        if (t.index < 0 || t.index > maxIndex) return "\"" + property + "\" needs an axis (.x, .y or .z)";
        return "";
    };
    if (head == "position") return vectorIndex(TrackKind::Position, 2);
    if (head == "rotation") return vectorIndex(TrackKind::Rotation, 2);
    if (head == "scale") return vectorIndex(TrackKind::Scale, 2);
    if (property == "active") {
        t.kind = TrackKind::Active;
        return "";
    }
    if (head == "material") {
        const std::size_t dot2 = rest.find('.');
        const std::string which = rest.substr(0, dot2),
                          axis = dot2 == std::string::npos ? "" : rest.substr(dot2 + 1);
        // For \"material.color.a\" the rest is \"color.a\", which splits into \"color\" and index
        // 3. Emission has no fourth channel, so the same axis is refused there.
        t.index = AxisIndex(axis);
        // The comma operator sets the kind and returns the empty string that means success.
        if (which == "color" && t.index >= 0) return t.kind = TrackKind::MaterialColor, "";
        if (which == "emission" && t.index >= 0 && t.index <= 2)
            return t.kind = TrackKind::MaterialEmission, "";
        return "\"" + property + "\": expected material.color.r/g/b/a or material.emission.r/g/b";
    }
    // Type.field or Type.field.axis
    if (dot == std::string::npos || rest.empty()) return "unknown property \"" + property + "\"";
    // Type and field names are checked while parsing, so a misspelt one is reported with its place
    // in the file and not first when a clip plays. A registered type that has no create function
    // counts as unknown.
    const TypeInfo* type = TypeRegistry::Global().Find(head);
    if (!type || !type->create) return "\"" + property + "\": no component type named \"" + head + "\"";
    const std::size_t dot2 = rest.find('.');
    t.field = rest.substr(0, dot2);
    // Without a second dot the index is -1, the whole field. Whether the field really has elements
    // isn't checked here; WriteFieldValue leaves it alone if the index doesn't fit.
    t.index = dot2 == std::string::npos ? -1 : AxisIndex(rest.substr(dot2 + 1));
    if (dot2 != std::string::npos && t.index < 0) return "\"" + property + "\": unknown axis";
    if (!type->FindField(t.field))
        return "\"" + property + "\": " + head + " has no field \"" + t.field + "\"";
    t.kind = TrackKind::Field;
    t.componentType = head;
    return "";
}

namespace {
// Takes either a document with a \"clips\" object or the bare map of clips. Parsing stops at the
// first error, which names its place, such as clips.run.tracks[2].keys.
std::string ParseClipLibraryChecked(const Json& document, ClipLibrary& out) {
    const Json* clips = &document;
    if (document.is_object() && document.contains("clips")) clips = &document["clips"];
    if (!clips->is_object()) return "clips: expected an object of named clips";
    for (auto it = clips->begin(); it != clips->end(); ++it) {
        const std::string where = "clips." + it.key();
        const Json& c = it.value();
        if (!c.is_object()) return where + ": expected an object";
        auto clip = std::make_shared<AnimationClip>();
        clip->name = it.key();
        // Unknown names are refused so that a misspelt \"loop\" or \"length\" isn't silently
        // replaced by its default.
        for (auto f = c.begin(); f != c.end(); ++f)
            if (f.key() != "length" && f.key() != "loop" && f.key() != "tracks")
                return where + ": unknown field \"" + f.key() + "\"";
        // The const [] of the JSON library requires the key to exist, so contains has to come
        // first.
        if (c.contains("length")) {
            // Tested after conversion to float, so a tiny number that rounds to 0 is refused along
            // with zero and negatives.
            if (!c["length"].is_number() || !(c["length"].get<float>() > 0.0f))
                return where + ".length: expected a positive number";
            clip->length = c["length"].get<float>();
        }
        if (c.contains("loop")) {
            if (!c["loop"].is_boolean()) return where + ".loop: expected a boolean";
            clip->loop = c["loop"].get<bool>();
        }
        if (c.contains("tracks")) {
            const Json& tracks = c["tracks"];
            if (!tracks.is_array()) return where + ".tracks: expected an array";
            for (std::size_t i = 0; i < tracks.size(); ++i) {
                const std::string tw = where + ".tracks[" + std::to_string(i) + "]";
                const Json& tj = tracks[i];
                if (!tj.is_object()) return tw + ": expected an object";
                ClipTrack track;
                if (tj.contains("path")) {
                    if (!tj["path"].is_string()) return tw + ".path: expected a string";
                    track.path = tj["path"].get<std::string>();
                }
                if (!tj.contains("property") || !tj["property"].is_string())
                    return tw + ".property: expected a string";
                track.property = tj["property"].get<std::string>();
                if (std::string e = ParseTrackProperty(track.property, track); !e.empty())
                    return tw + ".property: " + e;
                if (!tj.contains("keys")) return tw + ".keys: missing";
                if (std::string e = ReadCurveKeys(tj["keys"], track.curve); !e.empty())
                    return tw + ".keys: " + e;
                // Sample and RootPosition evaluate curves without looking for keys, so an empty
                // curve is kept out here.
                if (track.curve.keys.empty()) return tw + ".keys: a track needs at least one key";
                clip->tracks.push_back(std::move(track));
            }
        }
        // Stored once the whole clip has passed, replacing a clip of the same name already in the
        // library. Clips stored before a later error stay in it.
        out[clip->name] = clip;
    }
    return "";
}
}  // namespace

std::string ParseClipLibrary(const Json& document, ClipLibrary& out) {
    // A value of an unexpected kind where the reader takes it for granted is a fault of the file.
    try {
        return ParseClipLibraryChecked(document, out);
    } catch (const Json::exception& e) {
        return std::string("a value has the wrong kind (") + e.what() + ")";
    }
}

// ---------------------------------------------------------------------------------------------
void PoseBinder::Reset(GameObject& root) {
    // Everything below is cleared together because the maps and lists hold indices into bindings_.
    // Value arrays filled before a Reset no longer match the new bindings. The list of warnings is
    // kept, so binding the same root again doesn't repeat them.
    root_ = root;
    restTransforms_.clear();
    bindings_.clear();
    byKey_.clear();
    clipBindings_.clear();
    groups_.clear();
    groupOf_.clear();
}

// Returns the track's index in bindings_, or -1 if it can't be driven. Failures are remembered
// like successes, so a missing child is looked up and reported once, not for each clip that names
// it.
int PoseBinder::Bind(const ClipTrack& track) {
    GameObject* rootObject = root_.Get();
    if (!rootObject) return -1;
    // TrackBindings remembers this -1 for the clip until Reset, so bindRootPosition must be set
    // before the clip is first sampled.
    if (!bindRootPosition && track.path.empty() && track.kind == TrackKind::Position) return -1;
    // Two clips that animate the same property of the same child share one binding, and so one
    // slot in the value arrays: both write \"Arm|rotation.x\" to the same place.
    const std::string key = track.path + "|" + track.property;
    if (auto it = byKey_.find(key); it != byKey_.end()) {
        // A track found unbindable before stays so for every clip that names it; a binding whose
        // object has gone stays unused.
        if (it->second < 0 || static_cast<std::size_t>(it->second) >= bindings_.size()) return -1;
        return bindings_[static_cast<std::size_t>(it->second)].object ? it->second : -1;
    }
    GameObject* object = track.path.empty() ? rootObject : rootObject->FindChild(track.path);
    auto report = [&](const std::string& what) {
        const std::string message = "animation on \"" + rootObject->name + "\": " + what;
        if (std::find(reported_.begin(), reported_.end(), message) == reported_.end()) {
            reported_.push_back(message);
            LogWarning(message);
        }
        byKey_[key] = -1;
        return -1;
    };
    if (!object) return report("no child \"" + track.path + "\" for " + track.property);
    Binding b{object, track.kind, track.index, nullptr, {}, 0.0f, key};
    // Asked for before the kind is known, so even an object first bound through a material or
    // field track has its rest pose captured now.
    const RestTransform& rest = RestOf(*object);
    switch (track.kind) {
        case TrackKind::Position:
            b.rest = rest.pos[track.index];
            break;
        case TrackKind::Rotation:
            b.rest = rest.euler[track.index];
            break;
        case TrackKind::Scale:
            b.rest = rest.scale[track.index];
            break;
        case TrackKind::Active:
            // Stored as 1 or 0 to match the 0.5 threshold in Apply.
            b.rest = object->activeSelf() ? 1.0f : 0.0f;
            break;
        case TrackKind::MaterialColor:
        case TrackKind::MaterialEmission: {
            auto* r = object->GetComponent<MeshRenderer>();
            if (!r) return report("\"" + object->name + "\" has no MeshRenderer for " + track.property);
            b.component = r;
            b.rest = track.kind == TrackKind::MaterialColor ? r->material().color[track.index]
                                                            : r->material().emission[track.index];
            break;
        }
        case TrackKind::Field: {
            const TypeInfo* type = TypeRegistry::Global().Find(track.componentType);
            Component* c = type ? object->GetComponent(*type) : nullptr;
            if (!c)
                return report("\"" + object->name + "\" has no " + track.componentType + " for " +
                              track.property);
            b.component = c;
            b.field = c->Type().FindField(track.field);
            if (!b.field) return report(track.componentType + " has no field " + track.field);
            b.rest = ReadFieldValue(*c, *b.field, track.index);
            break;
        }
    }
    bindings_.push_back(std::move(b));
    const int index = static_cast<int>(bindings_.size() - 1);
    byKey_[key] = index;
    return index;
}

// The first call captures the transform; later calls return that same pose however far animation
// has moved the object since. The generation is part of the key so that a new object in a reused
// handle slot doesn't inherit the old one's pose.
const PoseBinder::RestTransform& PoseBinder::RestOf(GameObject& object) {
    const HandleTable::Id id = object.HandleId();
    auto it = restTransforms_.find({id.index, id.generation});
    if (it != restTransforms_.end()) return it->second;
    const Transform& t = object.transform();
    return restTransforms_
        .emplace(std::make_pair(id.index, id.generation),
                 RestTransform{t.localPosition(), t.localEulerAngles(), t.localScale()})
        .first->second;
}

// The result runs parallel to clip.tracks, with -1 for tracks that can't be bound. It is cached by
// the clip's address, so a clip must keep its track list unchanged between its first Sample and
// the next Reset.
std::vector<int>& PoseBinder::TrackBindings(const AnimationClip& clip) {
    auto it = clipBindings_.find(&clip);
    if (it != clipBindings_.end()) return it->second;
    std::vector<int> ids;
    for (const ClipTrack& t : clip.tracks) ids.push_back(Bind(t));
    return clipBindings_.emplace(&clip, std::move(ids)).first->second;
}

// Gives a caller a full starting pose on which Sample then overwrites the channels its clip has.
void PoseBinder::RestValues(std::vector<float>& out) const {
    out.resize(bindings_.size());
    for (std::size_t i = 0; i < bindings_.size(); ++i) out[i] = bindings_[i].rest;
}

// Writes the slots this clip's tracks drive and leaves the others as passed in. Marks in touched
// are set but not cleared here, so they add up over several clips. The time goes to the curves as
// given: loop and length are not applied.
void PoseBinder::Sample(const AnimationClip& clip, float time, std::vector<float>& values,
                        std::vector<uint8_t>* touched, bool skipRootPosition) {
    // Has to come before the size checks, since it can add bindings. With 4 values and 2 new
    // bindings, the array grows to 6 and slots 4 and 5 begin at rest.
    std::vector<int>& ids = TrackBindings(clip);
    if (values.size() < bindings_.size()) {
        // Bindings made just now start from their rest values.
        const std::size_t old = values.size();
        values.resize(bindings_.size());
        for (std::size_t i = old; i < bindings_.size(); ++i) values[i] = bindings_[i].rest;
    }
    if (touched && touched->size() < bindings_.size()) touched->resize(bindings_.size(), 0);
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const int id = ids[i];
        if (id < 0) continue;
        const ClipTrack& track = clip.tracks[i];
        // Leaves the root's movement to the caller, who can read it with RootPosition.
        if (skipRootPosition && track.path.empty() && track.kind == TrackKind::Position) continue;
        values[static_cast<std::size_t>(id)] = track.curve.Evaluate(time);
        if (touched) (*touched)[static_cast<std::size_t>(id)] = 1;
    }
}

// Evaluates the curves directly, without any binding, so it works with bindRootPosition off too.
// An axis with no track gives 0, not the rest position.
glm::vec3 PoseBinder::RootPosition(const AnimationClip& clip, float time) {
    glm::vec3 p(0);
    for (const ClipTrack& track : clip.tracks)
        if (track.path.empty() && track.kind == TrackKind::Position)
            p[track.index] = track.curve.Evaluate(time);
    return p;
}

// Keeps groupOf_ parallel to bindings_: the entry is the index of the object's group, or -1 for a
// binding that isn't a transform channel. Starting at groupOf_.size() handles just the bindings
// added since the last call, so the search over groups costs nothing once all are bound.
void PoseBinder::GroupNewBindings() {
    for (std::size_t i = groupOf_.size(); i < bindings_.size(); ++i) {
        const Binding& b = bindings_[i];
        GameObject* o = b.object.Get();
        const bool transform =
            b.kind == TrackKind::Position || b.kind == TrackKind::Rotation || b.kind == TrackKind::Scale;
        int group = -1;
        if (o && transform) {
            for (std::size_t g = 0; g < groups_.size() && group < 0; ++g)
                if (groups_[g].object.Get() == o) group = static_cast<int>(g);
            if (group < 0) {
                // Channels no track binds keep the pose the object had when it was first bound;
                // reading Euler angles back from the rotation could flip them near a quarter turn.
                PoseGroup fresh;
                fresh.object = *o;
                fresh.rest = RestOf(*o);
                groups_.push_back(fresh);
                group = static_cast<int>(groups_.size() - 1);
            }
        }
        groupOf_.push_back(group);
    }
}

// Works in three passes: groups go back to rest, bound values are gathered into them or written
// straight to components, then the transforms are written. Bindings beyond the end of a shorter
// values array are skipped, and their transform channels stay at rest.
void PoseBinder::Apply(const std::vector<float>& values) {
    // Must run first: the loop below reads groupOf_ for each binding, including those Sample has
    // just made.
    GroupNewBindings();
    for (PoseGroup& g : groups_) {
        // Euler angles are written as a whole, so axes without a track need their rest value: with
        // rest (10, 0, 0) and only rotation.y bound at 90, the object gets (10, 90, 0).
        g.pos = g.rest.pos;
        g.euler = g.rest.euler;
        g.scale = g.rest.scale;
        g.hasPos = g.hasRot = g.hasScale = false;
    }
    // Channels no clip animates right now keep their rest value, not a left-over from a clip.
    for (std::size_t i = 0; i < bindings_.size() && i < values.size(); ++i) {
        Binding& b = bindings_[i];
        GameObject* o = b.object.Get();
        // An object that has gone keeps its slot, so the indices of later bindings don't shift.
        if (!o) continue;
        const float v = values[i];
        const int group = groupOf_[i];
        switch (b.kind) {
            case TrackKind::Position:
                if (group < 0) break;
                groups_[static_cast<std::size_t>(group)].hasPos = true;
                groups_[static_cast<std::size_t>(group)].pos[b.index] = v;
                break;
            case TrackKind::Rotation:
                if (group < 0) break;
                groups_[static_cast<std::size_t>(group)].hasRot = true;
                groups_[static_cast<std::size_t>(group)].euler[b.index] = v;
                break;
            case TrackKind::Scale:
                if (group < 0) break;
                groups_[static_cast<std::size_t>(group)].hasScale = true;
                groups_[static_cast<std::size_t>(group)].scale[b.index] = v;
                break;
            case TrackKind::Active: {
                const bool on = v >= 0.5f;
                // Called on a change only, not again for each frame the state holds.
                if (o->activeSelf() != on) o->SetActive(on);
                break;
            }
            case TrackKind::MaterialColor:
            case TrackKind::MaterialEmission: {
                // The cast relies on Bind, which stores nothing but a MeshRenderer for the
                // material kinds.
                auto* r = static_cast<MeshRenderer*>(b.component.Get());
                if (!r) break;
                if (b.kind == TrackKind::MaterialColor)
                    r->material().color[b.index] = v;
                else
                    r->material().emission[b.index] = v;
                break;
            }
            case TrackKind::Field: {
                Component* c = b.component.Get();
                if (c && b.field) WriteFieldValue(*c, *b.field, b.index, v);
                break;
            }
        }
    }
    // Each object is written once. A rotation equal to the one written last, on a transform
    // nobody wrote since, is already in place: it is not converted again. The transform is still
    // marked written every frame a channel is bound, as the physics and rendering sides expect.
    for (PoseGroup& g : groups_) {
        GameObject* o = g.object.Get();
        if (!o || !(g.hasPos || g.hasRot || g.hasScale)) continue;
        Transform& t = o->transform();
        // A writtenVersion of 0 means that the last write had no rotation. Any other value must
        // still match the transform, since a write from elsewhere may have turned the object even
        // though the curve's angles are unchanged.
        const bool rotationInPlace =
            g.hasRot && g.writtenVersion != 0 && t.OwnVersion() == g.writtenVersion && g.euler == g.lastEuler;
        // With a rotation already in place and no scale to write, the position is set to itself
        // purely to mark the transform as written.
        if (g.hasPos || (rotationInPlace && !g.hasScale))
            t.SetLocalPosition(g.hasPos ? g.pos : t.localPosition());
        if (g.hasRot && !rotationInPlace) t.SetLocalEulerAngles(g.euler);
        if (g.hasScale) t.SetLocalScale(g.scale);
        g.lastEuler = g.euler;
        // Read after the writes above, so this object's own position and scale changes aren't
        // mistaken next frame for somebody else's.
        g.writtenVersion = g.hasRot ? t.OwnVersion() : 0;
    }
}

}  // namespace mf
