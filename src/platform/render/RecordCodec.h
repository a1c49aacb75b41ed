#pragma once
// The scene-file form of a plain record that describes itself: a JSON object of its fields.
// Fields left out keep their defaults; an unknown key is a fault, as for components.
#include "platform/Reflection.h"

namespace mf {

struct NullWriteContext : WriteContext {
    std::string IdOf(const Object*) override { return ""; }
};

template <class R>
struct RecordCodec {
    static bool Read(const Json& j, R& v, ReadContext& ctx) {
        if (!j.is_object()) return ctx.Fail("expected an object, got " + JsonKind(j));
        const TypeInfo& info = RecordOf<R>();
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* field = info.FindField(it.key());
            if (!field) return ctx.Fail("unknown field \"" + it.key() + "\" of " + info.name);
            ctx.Push(it.key());
            const bool ok = field->read(&v, it.value(), ctx);
            ctx.Pop();
            if (!ok) return false;
        }
        return true;
    }
    static Json Write(const R& v, WriteContext& ctx) {
        Json out = Json::object();
        for (const FieldInfo& f : RecordOf<R>().fields) out[f.name] = f.write(&v, ctx);
        return out;
    }
    static void Copy(R& dst, const R& src, CopyContext& ctx) {
        for (const FieldInfo& f : RecordOf<R>().fields) f.copy(&dst, &src, ctx);
    }
};

}  // namespace mf
