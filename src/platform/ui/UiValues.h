#pragma once
// Value types of the interface toolkit and their scene-file forms:
//   colour   [r, g, b] or [r, g, b, a] with 0..1 channels, or "#rrggbb" / "#rrggbbaa"
//   picture  "pictures/lock.bmp" (below the assets folder) or null
//   binding  { "target": "@menu#LevelManager", "operation": "LevelSelect", "int": 3 }
//            with at most one argument key: "int", "float", "bool", "string" or "object"
//            ("@id"). A target without "#Type" means the first component of the object that has
//            the operation. The operation is checked when the scene loads.
#include <functional>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/FieldCodecs.h"
#include "platform/Reflection.h"
#include "platform/UiDrawList.h"

namespace mf {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    glm::vec4 vec() const { return {r, g, b, a}; }
    friend bool operator==(const Color&, const Color&) = default;
};

template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static bool Read(const Json& j, Color& c, ReadContext& ctx);
    static Json Write(const Color& c, WriteContext&);
};

// A picture from the assets folder. Pictures are read when a scene goes live; a missing one is
// reported then and draws as its flat colour.
struct Picture {
    std::string name;
    std::shared_ptr<UiImage> image;  // shared by every field naming the same file
    static Picture Named(const std::string& name);
    bool Loaded() const { return image && image->width > 0; }
    friend bool operator==(const Picture& a, const Picture& b) { return a.name == b.name; }
};

template <>
struct FieldCodec<Picture> : PlainCopy<Picture> {
    static bool Read(const Json& j, Picture& p, ReadContext& ctx);
    static Json Write(const Picture& p, WriteContext&) {
        return p.name.empty() ? Json(nullptr) : Json(p.name);
    }
};

// Reads every picture named since the last call (the toolkit calls it when a scene goes live).
void LoadPendingPictures();

// One persistent binding from the scene file: a call of an operation by name.
struct ClickBinding {
    Ref<Component> target;
    std::string operation;
    ArgKind argKind = ArgKind::None;
    OperationArg arg;
    // Calls the operation; a binding whose target is gone does nothing.
    void Invoke() const;
};

template <>
struct FieldCodec<ClickBinding> {
    static bool Read(const Json& j, ClickBinding& b, ReadContext& ctx);
    static Json Write(const ClickBinding& b, WriteContext& ctx);
    static void Copy(ClickBinding& dst, const ClickBinding& src, CopyContext& ctx);
};

// An interface event: the persistent bindings of the scene file, then the handlers added at
// run time, in the order they were added.
class UiEvent {
public:
    using Handler = std::function<void()>;
    std::vector<ClickBinding> bindings;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    // Removes every handler added at run time; the scene file's bindings stay.
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t ListenerCount() const { return handlers_.size(); }
    void Invoke() const;

private:
    std::vector<Handler> handlers_;
};

template <>
struct FieldCodec<UiEvent> {
    static bool Read(const Json& j, UiEvent& e, ReadContext& ctx) {
        return FieldCodec<std::vector<ClickBinding>>::Read(j, e.bindings, ctx);
    }
    static Json Write(const UiEvent& e, WriteContext& ctx) {
        return FieldCodec<std::vector<ClickBinding>>::Write(e.bindings, ctx);
    }
    // A copy keeps the bindings; run-time handlers belong to the original.
    static void Copy(UiEvent& dst, const UiEvent& src, CopyContext& ctx) {
        FieldCodec<std::vector<ClickBinding>>::Copy(dst.bindings, src.bindings, ctx);
    }
};

}  // namespace mf
