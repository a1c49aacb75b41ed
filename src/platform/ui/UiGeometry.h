#pragma once
// Triangles for images: whole, cut by a horizontal or vertical fill, or a radial (clock-hand)
// fill. Vertices are screen pixels with the picture's coordinates along.
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "platform/UiDrawList.h"
#include "platform/ui/Ui.h"

namespace mf {

// The visible part of an image's rectangle as triangles (three vertices each).
void ImageTriangles(const Image& image, const Rect& rect, glm::vec4 color, std::vector<UiVertex>& out);
void QuadTriangles(const Rect& rect, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                   std::vector<UiVertex>& out);

// Appends triangles to the list, joining the last batch when picture and clip match.
void AppendTriangles(UiDrawList& list, const std::shared_ptr<const UiImage>& image, glm::vec4 clip,
                     const std::vector<UiVertex>& vertices);

// The area the triangles cover (tests and sanity checks).
float TrianglesArea(const std::vector<UiVertex>& vertices);

}  // namespace mf
