/*
 * Evaluates keyed curves and converts them to and from JSON. Scene values enter through the
 * codec's Read, which picks a named preset or hands a key list to ReadCurveKeys; that checks the
 * list and builds the curve, with Smooth filling in slopes where none were written. Evaluate
 * relies on the time order that the constructor's sort sets up.
 */
#include "platform/animation/EasingCurve.h"

#include <algorithm>
#include <cmath>

namespace mf {

// The sort is stable, so keys that share a time keep their given order, and with it which value
// comes before a jump and which after.
EasingCurve::EasingCurve(std::vector<CurveKey> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float EasingCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    // NaN fails every comparison, so it is caught here before it can reach the search. With both
    // ends handled, the search below finds a key that has one before it.
    if (std::isnan(time) || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (time - a.time) / span;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor span on both
    // tangents. With flat slopes from 0 to 1, s = 0.25 gives h01 = 0.15625.
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

EasingCurve EasingCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return EasingCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

EasingCurve EasingCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal slopes at both ends reduce the cubic to a straight line. Equal times would divide by
    // zero, so they get slope 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return EasingCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

// Overwrites whatever slopes the keys had. For (0,0), (1,2), (4,4) the middle key gets (4 - 0) /
// (4 - 0) = 1.
EasingCurve EasingCurve::Smooth(std::vector<CurveKey> k) {
    EasingCurve c(std::move(k));
    const std::size_t n = c.keys.size();
    for (std::size_t i = 0; i < n; ++i) {
        const CurveKey& prev = c.keys[i == 0 ? 0 : i - 1];
        const CurveKey& next = c.keys[i + 1 < n ? i + 1 : n - 1];
        const float dt = next.time - prev.time;
        const float slope = dt > 0 ? (next.value - prev.value) / dt : 0.0f;
        // The ends of a curve ease in and out: a looping pose starts and ends at rest.
        const bool end = i == 0 || i + 1 == n;
        c.keys[i].inTangent = c.keys[i].outTangent = end ? 0.0f : slope;
    }
    return c;
}

std::string ReadCurveKeys(const Json& j, EasingCurve& out) {
    if (!j.is_array()) return "expected an array of keys [time, value], got " + JsonKind(j);
    std::vector<CurveKey> keys;
    bool anySlope = false, allSlopes = true;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const Json& k = j[i];
        const std::string where = "key " + std::to_string(i) + ": ";
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            return where + "expected [time, value] or [time, value, inSlope, outSlope]";
        for (const Json& n : k)
            if (!n.is_number()) return where + "expected numbers, got " + JsonKind(n);
        CurveKey key{k[0].get<float>(), k[1].get<float>(), 0, 0};
        // A number too large for float becomes infinite in the conversion, so the check comes
        // after it.
        if (!std::isfinite(key.time) || !std::isfinite(key.value)) return where + "not a finite number";
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
            anySlope = true;
        } else {
            allSlopes = false;
        }
        // Equal times pass: two keys at one time make a step.
        if (!keys.empty() && key.time < keys.back().time) return where + "keys must be in time order";
        keys.push_back(key);
    }
    if (anySlope && !allSlopes) return "either every key has its slopes or none has";
    // out is assigned only here, so a failed read leaves the caller's curve as it was. An empty
    // list passes and gives a curve that is 0 everywhere.
    out = anySlope ? EasingCurve(std::move(keys)) : EasingCurve::Smooth(std::move(keys));
    return "";
}

bool FieldCodec<EasingCurve>::Read(const Json& j, EasingCurve& v, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        if (name == "easeInOut") return v = EasingCurve::EaseInOut(), true;
        if (name == "linear") return v = EasingCurve::Linear(), true;
        return ctx.Fail("unknown curve \"" + name +
                        "\" (expected \"easeInOut\", \"linear\" or {\"keys\": …})");
    }
    if (!j.is_object() || !j.contains("keys")) return ctx.Fail("expected a curve {\"keys\": [[t, v], …]}");
    ctx.Push("keys");
    const std::string error = ReadCurveKeys(j["keys"], v);
    // Fail runs before Pop, while "keys" is still on the context's path; Pop then runs on success
    // and failure alike.
    const bool ok = error.empty() || ctx.Fail(error);
    ctx.Pop();
    return ok;
}

Json FieldCodec<EasingCurve>::Write(const EasingCurve& v, WriteContext&) {
    Json keys = Json::array();
    // Slopes are written for every key, so reading them back skips Smooth and keeps them. A preset
    // comes back as its keys, not its name.
    for (const CurveKey& k : v.keys) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    return Json{{"keys", keys}};
}

}  // namespace mf
