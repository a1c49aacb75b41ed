/*
 * Builds one Json snapshot of the running scene by walking down from the engine's root objects,
 * with the children of each object nested inside it. A single context goes along the whole walk
 * and supplies the text for references, so a field that points at another object is written as a
 * short id and not as a nested copy.
 */
#include "platform/SceneDump.h"

#include "platform/Engine.h"

namespace mf {
namespace {

std::string ObjectId(const GameObject& object) {
    return object.sceneId.empty() ? "#" + std::to_string(object.HandleId().index) : object.sceneId;
}

class DumpContext final : public WriteContext {
public:
    // A null target fails both casts, as does anything that is neither an object nor a component,
    // and comes out as "@?".
    std::string IdOf(const Object* target) override {
        if (auto* object = dynamic_cast<const GameObject*>(target)) return "@" + ObjectId(*object);
        if (auto* component = dynamic_cast<const Component*>(target))
            return "@" + ObjectId(component->gameObject()) + "#" + component->Type().name;
        return "@?";
    }
};

Json Vec(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }

Json DumpObject(const GameObject& object, DumpContext& ctx) {
    Json out;
    out["id"] = ObjectId(object);
    out["name"] = object.name;
    out["tag"] = object.tag;
    out["active"] = object.activeSelf();
    out["activeInHierarchy"] = object.activeInHierarchy();
    const Transform& t = object.transform();
    // These three are relative to the parent; only worldPosition below has the parents' transforms
    // applied.
    out["position"] = Vec(t.localPosition());
    out["rotation"] = Vec(t.localEulerAngles());
    out["scale"] = Vec(t.localScale());
    out["worldPosition"] = Vec(t.position());
    // Written only when true, so a missing key means the object goes with its scene.
    if (object.SurvivesSceneLoad()) out["survivesSceneLoad"] = true;
    Json components = Json::array();
    for (auto& c : object.Components()) {
        const TypeInfo& type = c->Type();
        components.push_back({{"type", type.name},
                              {"enabled", c->enabled()},
                              {"fields", WriteRecord(type, type.self(c.get()), ctx)}});
    }
    out["components"] = std::move(components);
    Json children = Json::array();
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        children.push_back(DumpObject(object.Child(i), ctx));
    out["children"] = std::move(children);
    return out;
}

}  // namespace

Json DumpScene(Engine& engine) {
    DumpContext ctx;
    Json objects = Json::array();
    // Only roots are started here, because DumpObject reaches the rest through their parents.
    for (auto& root : engine.Roots()) objects.push_back(DumpObject(*root, ctx));
    const Clock& clock = engine.clock();
    return {{"scene", engine.SceneName()},
            {"frame", clock.frameCount},
            {"time", clock.time},
            {"timeScale", clock.timeScale},
            {"objects", std::move(objects)}};
}

}  // namespace mf
