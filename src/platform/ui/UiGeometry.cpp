/*
 * Builds the triangles for images, whole or partly filled, and collects them into draw batches.
 * ImageTriangles chooses between a full quad, a cropped quad and a radial fan, and appends plain
 * vertices, three to a triangle; AppendTriangles then adds such a list to a draw list. Texture
 * coordinates follow the full rectangle, so a partial fill crops the picture and does not squeeze
 * it. Nothing is kept between calls.
 */
#include "platform/ui/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace mf {
namespace {
constexpr float kPi = 3.14159265358979f;

UiVertex At(const Rect& r, glm::vec2 p, glm::vec4 color) {
    // r is the whole rectangle, not the filled part. The small floor avoids dividing by a zero
    // width or height.
    const glm::vec2 uv((p.x - r.min.x) / std::max(r.width(), 1e-6f),
                       (p.y - r.min.y) / std::max(r.height(), 1e-6f));
    return {p, uv, color};
}

// Where a ray from the rectangle's centre at this angle (screen angles: 0 along +x, growing
// towards +y, which looks clockwise) leaves the rectangle.
glm::vec2 Boundary(const Rect& r, float angle) {
    const glm::vec2 c = r.center();
    const glm::vec2 half = r.size() * 0.5f;
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    // tx and ty are the distances along the ray to the vertical and horizontal sides, and the
    // nearer one is the exit. For half sizes 100 and 50 at 45 degrees they are 141.4 and 70.7, so
    // the ray leaves at (50, 50) from the centre. A ray parallel to a side gets a huge distance
    // and never picks it.
    const float tx = std::fabs(d.x) > 1e-7f ? half.x / std::fabs(d.x) : 1e30f;
    const float ty = std::fabs(d.y) > 1e-7f ? half.y / std::fabs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

void Radial(const Image& image, const Rect& r, glm::vec4 color, float fill, std::vector<UiVertex>& out) {
    // Origins in screen angles: bottom, right, top, left.
    static const float kOrigin[4] = {kPi / 2, 0.0f, -kPi / 2, kPi};
    const float start = kOrigin[std::clamp(image.fillOrigin, 0, 3)];
    const float dir = image.fillClockwise ? 1.0f : -1.0f;
    const float sweep = fill * 2.0f * kPi;
    // Between two consecutive cuts the boundary is one straight edge, so the fan is exact
    // when it cuts at every corner it passes.
    std::vector<float> cuts{0.0f};
    const glm::vec2 half = r.size() * 0.5f;
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    for (float corner : cornerAngles) {
        // t is how far the fill turns from its start to reach this corner, brought into 0..2 pi.
        // For a square filled clockwise from the top, the top right corner is at pi/4; a fill of
        // 0.25 sweeps pi/2, so that is the one corner cut and two triangles result.
        float t = (corner - start) * dir;
        t = std::fmod(t, 2.0f * kPi);
        if (t < 0) t += 2.0f * kPi;
        if (t > 0.0f && t < sweep) cuts.push_back(t);
    }
    cuts.push_back(sweep);
    // The corners were visited in a fixed order, not in the order the sweep meets them.
    std::sort(cuts.begin(), cuts.end());
    const UiVertex centre = At(r, r.center(), color);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] - cuts[i] <= 0.0f) continue;
        out.push_back(centre);
        out.push_back(At(r, Boundary(r, start + dir * cuts[i]), color));
        out.push_back(At(r, Boundary(r, start + dir * cuts[i + 1]), color));
    }
}
}  // namespace

void QuadTriangles(const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                   std::vector<UiVertex>& out) {
    const UiVertex a{r.min, uvMin, color}, b{{r.max.x, r.min.y}, {uvMax.x, uvMin.y}, color},
        c{r.max, uvMax, color}, d{{r.min.x, r.max.y}, {uvMin.x, uvMax.y}, color};
    out.insert(out.end(), {a, b, c, a, c, d});
}

void ImageTriangles(const Image& image, const Rect& r, glm::vec4 color, std::vector<UiVertex>& out) {
    if (r.Empty()) return;
    if (image.type != Image::Filled) {
        QuadTriangles(r, {0, 0}, {1, 1}, color, out);
        return;
    }
    // NaN would pass through std::clamp, so it counts as an empty fill.
    const float fill = std::isnan(image.fillAmount) ? 0.0f : std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    if (image.fillMethod == Image::Radial360) {
        // A full circle covers the whole rectangle, so two triangles do the work of a
        // five-triangle fan.
        if (fill >= 1.0f)
            QuadTriangles(r, {0, 0}, {1, 1}, color, out);
        else
            Radial(image, r, color, fill, out);
        return;
    }
    // Position and texture coordinate are cut by the same share. Any method other than Vertical
    // lands in the horizontal branch, and any origin other than 1 acts as 0.
    Rect part = r;
    glm::vec2 uvMin(0, 0), uvMax(1, 1);
    if (image.fillMethod == Image::Vertical) {
        // Origin 0 fills from the bottom up.
        if (image.fillOrigin == 1) {
            part.max.y = r.min.y + r.height() * fill;
            uvMax.y = fill;
        } else {
            // y grows downwards, so filling from the bottom moves the top edge.
            part.min.y = r.max.y - r.height() * fill;
            uvMin.y = 1.0f - fill;
        }
    } else {
        if (image.fillOrigin == 1) {
            // For a rectangle from x 100 to 300 and a fill of 0.25, the part starts at 250 and its
            // texture at 0.75.
            part.min.x = r.max.x - r.width() * fill;
            uvMin.x = 1.0f - fill;
        } else {
            part.max.x = r.min.x + r.width() * fill;
            uvMax.x = fill;
        }
    }
    QuadTriangles(part, uvMin, uvMax, color, out);
}

void AppendTriangles(UiDrawList& list, const std::shared_ptr<const UiImage>& image, glm::vec4 clip,
                     const std::vector<UiVertex>& vertices) {
    if (vertices.empty()) return;
    // Only the last batch may be extended: joining an earlier one with the same picture would
    // change what is drawn over what. Pictures are compared by pointer, not by content.
    if (list.batches.empty() || list.batches.back().image != image || list.batches.back().clip != clip)
        list.batches.push_back({image, {}, clip});
    auto& v = list.batches.back().vertices;
    v.insert(v.end(), vertices.begin(), vertices.end());
}

float TrianglesArea(const std::vector<UiVertex>& v) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        // Half the cross product, made positive so that winding does not matter. Overlapping
        // triangles are counted separately.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

}  // namespace mf
