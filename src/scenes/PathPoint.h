#pragma once
// The records a camera path is made of: its points with their Bézier handles and easing, and the
// colours the path is drawn in.
#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>

#include "platform/FieldCodecs.h"
#include "platform/animation/EasingCurve.h"

namespace mf {

// The easing of one segment.
enum class CPC_ECurveType : int { EaseInAndOut = 0, Linear = 1, Custom = 2 };
// What a looped path does when it comes back to its first point.
enum class CPC_EAfterLoop : int { Continue = 0, Stop = 1 };

// Scene files give these by name ("Linear") or by number; anything else is a set-up fault.
bool ReadNamedEnum(const Json& j, int& v, const std::string* names, std::size_t count, ReadContext& ctx);
Json WriteNamedEnum(int v, const std::string* names, std::size_t count);

inline const std::array<std::string, 3> kCurveTypeNames = {"EaseInAndOut", "Linear", "Custom"};
inline const std::array<std::string, 2> kAfterLoopNames = {"Continue", "Stop"};

template <>
struct FieldCodec<CPC_ECurveType> : PlainCopy<CPC_ECurveType> {
    static bool Read(const Json& j, CPC_ECurveType& v, ReadContext& ctx) {
        int n = 0;
        if (!ReadNamedEnum(j, n, kCurveTypeNames.data(), kCurveTypeNames.size(), ctx)) return false;
        v = static_cast<CPC_ECurveType>(n);
        return true;
    }
    static Json Write(CPC_ECurveType v, WriteContext&) {
        return WriteNamedEnum(static_cast<int>(v), kCurveTypeNames.data(), kCurveTypeNames.size());
    }
};

template <>
struct FieldCodec<CPC_EAfterLoop> : PlainCopy<CPC_EAfterLoop> {
    static bool Read(const Json& j, CPC_EAfterLoop& v, ReadContext& ctx) {
        int n = 0;
        if (!ReadNamedEnum(j, n, kAfterLoopNames.data(), kAfterLoopNames.size(), ctx)) return false;
        v = static_cast<CPC_EAfterLoop>(n);
        return true;
    }
    static Json Write(CPC_EAfterLoop v, WriteContext&) {
        return WriteNamedEnum(static_cast<int>(v), kAfterLoopNames.data(), kAfterLoopNames.size());
    }
};

// One point of a path. handleprev and handlenext are offsets from position.
struct CPC_Point {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 handleprev{0.0f};
    glm::vec3 handlenext{0.0f};
    CPC_ECurveType curveTypeRotation = CPC_ECurveType::EaseInAndOut;
    EasingCurve rotationCurve = EasingCurve::EaseInOut();
    CPC_ECurveType curveTypePosition = CPC_ECurveType::EaseInAndOut;
    EasingCurve positionCurve = EasingCurve::EaseInOut();
    bool chained = false;

    static void Describe(Schema<CPC_Point>& s) {
        s.Field("position", &CPC_Point::position)
            .Field("rotation", &CPC_Point::rotation)
            .Field("handleprev", &CPC_Point::handleprev)
            .Field("handlenext", &CPC_Point::handlenext)
            .Field("curveTypeRotation", &CPC_Point::curveTypeRotation)
            .Field("rotationCurve", &CPC_Point::rotationCurve)
            .Field("curveTypePosition", &CPC_Point::curveTypePosition)
            .Field("positionCurve", &CPC_Point::positionCurve)
            .Field("chained", &CPC_Point::chained);
    }
};

// The colours of a path in the F3 overlay.
struct CPC_Visual {
    glm::vec4 pathColor{0.0f, 1.0f, 0.0f, 1.0f};
    glm::vec4 inactivePathColor{0.5f, 0.5f, 0.5f, 1.0f};
    glm::vec4 frustrumColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 handleColor{1.0f, 0.92f, 0.016f, 1.0f};

    static void Describe(Schema<CPC_Visual>& s) {
        s.Field("pathColor", &CPC_Visual::pathColor)
            .Field("inactivePathColor", &CPC_Visual::inactivePathColor)
            .Field("frustrumColor", &CPC_Visual::frustrumColor)
            .Field("handleColor", &CPC_Visual::handleColor);
    }
};

}  // namespace mf
