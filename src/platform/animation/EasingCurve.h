#pragma once
// A keyed curve of one variable: cubic Hermite pieces between keys, each key with its own in and
// out slopes. Outside its keys the curve holds its end values.
#include <vector>

#include "platform/Reflection.h"

namespace mf {

struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;   // slope arriving at the key
    float outTangent = 0.0f;  // slope leaving the key
};

class EasingCurve {
public:
    std::vector<CurveKey> keys;  // kept sorted by time

    EasingCurve() = default;
    explicit EasingCurve(std::vector<CurveKey> k);

    float Evaluate(float time) const;
    // The slope-free ease from (t0, v0) to (t1, v1); from 0 to 1 it is 3t² − 2t³.
    static EasingCurve EaseInOut(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);
    static EasingCurve Linear(float t0 = 0.0f, float v0 = 0.0f, float t1 = 1.0f, float v1 = 1.0f);
    // Keys without written slopes get smooth ones (the slope between their neighbours).
    static EasingCurve Smooth(std::vector<CurveKey> k);
};

// Scene-file form: { "keys": [[t, v], [t, v, in, out], …] } or "easeInOut" / "linear".
template <>
struct FieldCodec<EasingCurve> {
    static bool Read(const Json& j, EasingCurve& v, ReadContext& ctx);
    static Json Write(const EasingCurve& v, WriteContext& ctx);
    static void Copy(EasingCurve& dst, const EasingCurve& src, CopyContext&) { dst = src; }
};

// Reads a key list [[t, v], [t, v, in, out], …]; keys given only as [t, v] get smooth slopes.
// Returns "" or what is wrong.
std::string ReadCurveKeys(const Json& j, EasingCurve& out);

}  // namespace mf
