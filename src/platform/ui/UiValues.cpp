/*
 * Turns colours, pictures and click bindings into live values and back, and runs the bindings when
 * an interface event fires. Reading a picture only hands out a shared image from a table keyed by
 * name; LoadPendingPictures or Picture::Named fills that same image, so fields that already hold
 * it see the pixels. Reading a binding checks its shape at once and leaves its target to
 * AssignTarget, which picks the component and checks the operation. Invoke looks the operation up
 * again by name and argument kind on each call.
 */
#include "platform/ui/UiValues.h"

#include <cstdio>
#include <map>

#include "platform/AssetPath.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/device/Assets.h"
#include "platform/render/PixelImage.h"

namespace mf {

// ---------------------------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------------------------
bool FieldCodec<Color>::Read(const Json& j, Color& c, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        // The length picks the pattern: "#ff8000" has 7 characters and keeps a at 255, while
        // "#ff800080" has 9 and sets all four channels.
        unsigned r = 0, g = 0, b = 0, a = 255;
        int used = 0;
        const bool ok = s.size() == 7 ? std::sscanf(s.c_str(), "#%2x%2x%2x%n", &r, &g, &b, &used) == 3
                        : s.size() == 9
                            ? std::sscanf(s.c_str(), "#%2x%2x%2x%2x%n", &r, &g, &b, &a, &used) == 4
                            : false;
        // %2x is content with a single digit, so the count of conversions is not enough: "#12345g"
        // converts three numbers but uses only 6 of its 7 characters, and is refused because used
        // differs from the size.
        if (!ok || used != static_cast<int>(s.size()))
            return ctx.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        // Bytes become 0..1 channels: "#ff8000" gives about (1, 0.502, 0, 1).
        c = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        return ctx.Fail("expected a colour [r, g, b] or [r, g, b, a], got " + JsonKind(j));
    // Alpha starts at 1, so an array of three numbers gives an opaque colour. The size was checked
    // above, so ReadFloats is asked for at most the four values that fit in v.
    float v[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, v, static_cast<int>(j.size()), ctx)) return false;
    c = {v[0], v[1], v[2], v[3]};
    return true;
}

// The array form is written whatever form was read, so "#ff0000" comes back as [1, 0, 0, 1].
Json FieldCodec<Color>::Write(const Color& c, WriteContext&) { return Json::array({c.r, c.g, c.b, c.a}); }

// ---------------------------------------------------------------------------------------------
// Pictures
// ---------------------------------------------------------------------------------------------
namespace {
// The slot of one picture name. Its image object is filled in place and not replaced, so pictures
// handed out before the load share the result. tried records an attempt, successful or not, so a
// missing file is reported once and not at every request.
struct PictureEntry {
    std::shared_ptr<UiImage> image = std::make_shared<UiImage>();
    bool tried = false;
};
// Built on first use, so it does not depend on the order of static initialisation. A std::map
// keeps references to its entries valid while other names are inserted, so an entry may be held
// across a load.
std::map<std::string, PictureEntry>& Pictures() {
    static std::map<std::string, PictureEntry> pictures;
    return pictures;
}

void LoadPicture(const std::string& name, PictureEntry& entry) {
    // Set before any work, so the early returns below count as attempts too.
    entry.tried = true;
    std::string refused;
    const std::filesystem::path file = ResolveAsset(MediaRoot(), name, &refused);
    if (file.empty()) {
        LogError("picture " + refused + "; it draws as a flat colour");
        return;
    }
    // PNG or BMP, through the same reader as the textures.
    PixelImage read;
    if (std::string error = ReadImageFile(file, read); !error.empty()) {
        LogError("picture \"" + name + "\": " + error + "; it draws as a flat colour");
        return;
    }
    // The pixels go into the existing object because pictures already point to it; a new one would
    // leave them with the empty image. The version rises last, once size and pixels belong
    // together.
    UiImage& image = *entry.image;
    image.width = read.width;
    image.height = read.height;
    image.rgba = std::move(read.rgba);
    ++image.version;
}
}  // namespace

// Loads at once when an engine is running. Without one the picture gets its unfilled image and
// tried stays false, so a later call here or to LoadPendingPictures can still fill it. An empty
// name gives a picture without an image and adds nothing to the table.
Picture Picture::Named(const std::string& name) {
    if (name.empty()) return {};
    PictureEntry& entry = Pictures()[name];
    if (!entry.tried && Engine::Current()) LoadPicture(name, entry);
    return {name, entry.image};
}

bool FieldCodec<Picture>::Read(const Json& j, Picture& p, ReadContext& ctx) {
    if (j.is_null()) {
        p = {};
        return true;
    }
    // No picture is written as null, which is also what Write gives for an empty name; an empty
    // string is refused.
    if (!j.is_string() || j.get_ref<const std::string&>().empty())
        return ctx.Fail("expected a picture file name or null, got " + JsonKind(j));
    const std::string& name = j.get_ref<const std::string&>();
    // Checked before the table is touched, so a refused name leaves no entry behind.
    if (std::string why; !IsAssetName(name, &why)) return ctx.Fail("picture " + why);
    // Read when the scene goes live, so that checking a scene file touches no pictures.
    p = {name, Pictures()[name].image};
    return true;
}

// The table itself holds one reference to each image, so a use count above 1 means that some
// picture shares it. A skipped name keeps tried false and can load in a later call, once a scene
// uses it again.
void LoadPendingPictures() {
    // Only pictures something still shows: a name read from a scene that was checked or dropped
    // since is nobody's concern, and reading it would report a fault that belongs to no scene.
    for (auto& [name, entry] : Pictures())
        if (!entry.tried && entry.image.use_count() > 1) LoadPicture(name, entry);
}

// ---------------------------------------------------------------------------------------------
// Click bindings
// ---------------------------------------------------------------------------------------------
namespace {
const char* KindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an int";
        case ArgKind::Float:
            return "a float";
        case ArgKind::Bool:
            return "a bool";
        case ArgKind::String:
            return "a string";
        case ArgKind::Object:
            return "an object";
    }
    return "?";
}

// Completes a binding once its target object is known; returns an empty string on success,
// otherwise the reason. With a type name, that component must exist and offer the operation for
// the binding's argument kind. Without one, the first component in the object's order that offers
// it is taken.
std::string AssignTarget(void* ref, GameObject* object, std::string_view componentType) {
    // ref is the address that Read gave to the context, so the binding must not move before this
    // has run.
    auto& b = *static_cast<ClickBinding*>(ref);
    const std::string wanted = "operation \"" + b.operation + "\" taking " + KindName(b.argKind);
    if (!componentType.empty()) {
        const TypeInfo* type = ComponentTypeNamed(componentType);
        if (!type) return "unknown component type \"" + std::string(componentType) + "\"";
        Component* found = FindComponentOf(*object, *type);
        if (!found) return "the object has no " + std::string(componentType) + " component";
        // The suffix tells a wrong argument from a wrong name: the operation exists, but not for
        // this kind.
        if (!type->FindOperation(b.operation, b.argKind))
            return type->name + " has no " + wanted +
                   (type->HasOperationNamed(b.operation) ? " (it takes another argument)" : "");
        b.target = found;
        return "";
    }
    for (auto& c : object->Components())
        if (c->Type().FindOperation(b.operation, b.argKind)) {
            b.target = c.get();
            return "";
        }
    return "no component of \"" + object->name + "\" has an " + wanted;
}

// Read and Write share this table, so a key means the same kind both ways. None has no row, which
// lets Read use it for "no such key". A new kind needs a row here and a case in both switches.
const std::pair<const char*, ArgKind> kArgKeys[] = {{"int", ArgKind::Int},
                                                    {"float", ArgKind::Float},
                                                    {"bool", ArgKind::Bool},
                                                    {"string", ArgKind::String},
                                                    {"object", ArgKind::Object}};
}  // namespace

bool FieldCodec<ClickBinding>::Read(const Json& j, ClickBinding& b, ReadContext& ctx) {
    if (!j.is_object())
        return ctx.Fail("expected a binding { \"target\": \"@id#Type\", \"operation\": name }, got " +
                        JsonKind(j));
    // Clears what an earlier read left, so that argKind None below means that no argument key has
    // been seen yet.
    b = {};
    const Json* target = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        ctx.Push(key);
        bool ok = true;
        if (key == "target") {
            target = &it.value();
            if (!target->is_string())
                ok = ctx.Fail("expected a reference \"@id#Type\", got " + JsonKind(*target));
        } else if (key == "operation") {
            ok = FieldCodec<std::string>::Read(it.value(), b.operation, ctx);
            if (ok && b.operation.empty()) ok = ctx.Fail("an operation name cannot be empty");
        } else {
            ArgKind kind = ArgKind::None;
            for (auto& [name, k] : kArgKeys)
                if (key == name) kind = k;
            if (kind == ArgKind::None) {
                ok = ctx.Fail("unknown key \"" + key + "\" in a binding");
            } else if (b.argKind != ArgKind::None) {
                // With { "int": 3, "bool": true } the first key visited sets argKind and the
                // second ends here.
                ok = ctx.Fail("a binding takes at most one argument");
            } else {
                b.argKind = kind;
                // emplace makes the variant hold the wanted type and returns a reference to it, so
                // the codec writes straight into the argument.
                switch (kind) {
                    case ArgKind::Int:
                        ok = FieldCodec<int>::Read(it.value(), b.arg.emplace<int>(), ctx);
                        break;
                    case ArgKind::Float:
                        ok = FieldCodec<float>::Read(it.value(), b.arg.emplace<float>(), ctx);
                        break;
                    case ArgKind::Bool:
                        ok = FieldCodec<bool>::Read(it.value(), b.arg.emplace<bool>(), ctx);
                        break;
                    case ArgKind::String:
                        ok = FieldCodec<std::string>::Read(it.value(), b.arg.emplace<std::string>(), ctx);
                        break;
                    case ArgKind::Object:
                        ok = FieldCodec<Ref<GameObject>>::Read(it.value(), b.arg.emplace<Ref<GameObject>>(),
                                                               ctx);
                        break;
                    case ArgKind::None:
                        break;
                }
            }
        }
        // Popped before ok is tested, so that the context's path is balanced on failure too.
        ctx.Pop();
        if (!ok) return false;
    }
    if (!target) return ctx.Fail("a binding needs a \"target\"");
    if (b.operation.empty()) return ctx.Fail("a binding needs an \"operation\"");
    // Handed over only after the loop, because AssignTarget needs the operation and the argument
    // kind, whatever the order of the keys. The key is pushed again so that the reference is
    // placed under "target".
    ctx.Push("target");
    ctx.Reference(target->get_ref<const std::string&>(), &b, &AssignTarget);
    ctx.Pop();
    return true;
}

Json FieldCodec<ClickBinding>::Write(const ClickBinding& b, WriteContext& ctx) {
    Json out = Json::object();
    Component* target = b.target.Get();
    out["target"] = target ? Json(ctx.IdOf(target)) : Json(nullptr);
    out["operation"] = b.operation;
    // At most one row matches argKind, and none does for None, so no argument key is written then.
    // std::get throws when arg holds another type, so argKind and arg must be changed together.
    for (auto& [name, kind] : kArgKeys) {
        if (kind != b.argKind) continue;
        switch (kind) {
            case ArgKind::Int:
                out[name] = std::get<int>(b.arg);
                break;
            case ArgKind::Float:
                out[name] = std::get<float>(b.arg);
                break;
            case ArgKind::Bool:
                out[name] = std::get<bool>(b.arg);
                break;
            case ArgKind::String:
                out[name] = std::get<std::string>(b.arg);
                break;
            case ArgKind::Object:
                out[name] = FieldCodec<Ref<GameObject>>::Write(std::get<Ref<GameObject>>(b.arg), ctx);
                break;
            case ArgKind::None:
                break;
        }
    }
    return out;
}

// The plain assignment comes first: it gives dst.arg the same alternative as src.arg, without
// which std::get on dst would throw. The target and an object argument then go through the
// reference codec, which gets the copy context.
void FieldCodec<ClickBinding>::Copy(ClickBinding& dst, const ClickBinding& src, CopyContext& ctx) {
    dst = src;
    FieldCodec<Ref<Component>>::Copy(dst.target, src.target, ctx);
    if (src.argKind == ArgKind::Object)
        FieldCodec<Ref<GameObject>>::Copy(std::get<Ref<GameObject>>(dst.arg),
                                          std::get<Ref<GameObject>>(src.arg), ctx);
}

void ClickBinding::Invoke() const {
    Component* component = target.Get();
    if (!component) return;
    const OperationInfo* op = component->Type().FindOperation(operation, argKind);
    if (!op) return;
    // The engine that owns the object comes first, and the current one stands in for an object
    // without an owner. With neither, the operation is not called.
    Engine* engine = component->gameObject().OwnerEngine();
    if (!engine) engine = Engine::Current();
    if (!engine) return;
    // The lambda captures locals by reference, so it must run before Invoke returns.
    engine->Guard(*component, operation, [&] { op->call(*component, arg); });
}

// Since the lists are copied, a handler removed during the run is still called this time, and one
// added waits for the next event.
void UiEvent::Invoke() const {
    // Copies, so that a handler may add or remove handlers while the event runs.
    const std::vector<ClickBinding> bindings_copy = bindings;
    const std::vector<Handler> handlers = handlers_;
    for (const ClickBinding& b : bindings_copy) b.Invoke();
    for (const Handler& h : handlers) {
        // One try block per handler, so the others still run after one throws. The second catch
        // takes thrown values that are not a std::exception. The bindings above run through
        // Engine::Guard instead.
        try {
            h();
        } catch (const std::exception& e) {
            LogError(std::string("an interface handler failed: ") + e.what());
        } catch (...) {
            LogError("an interface handler failed");
        }
    }
}

}  // namespace mf
