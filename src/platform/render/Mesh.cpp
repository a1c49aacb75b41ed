/*
 * Builds triangle lists on the CPU, either from formulas for the built-in shapes or from mesh file
 * text. Nearly everything ends in AddTriangle, which works out the face normal and drops triangles
 * without area, so the shapes may hand it collapsed corners freely. Round shapes are profiles
 * turned by Lathe, and flat ones are put together from quads or single triangles. Vertices are not
 * shared, and corner order decides which way a face looks. Each builder computes the bounds last,
 * once its vertices are complete.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <sstream>

namespace mf {
namespace {

constexpr float kPi = 3.14159265358979f;

// The normal follows the corner order by the right-hand rule: (0,0,0), (1,0,0), (0,1,0) gives
// (0,0,1). Swapping two corners turns the face round.
void AddTriangle(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec2 ua = {0, 0},
                 glm::vec2 ub = {1, 0}, glm::vec2 uc = {1, 1}) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // The length is twice the triangle's area; leaving here also keeps the division below from
    // dividing by zero.
    if (len < 1e-12f) return;  // degenerate: nothing to see
    n /= len;
    m.vertices.push_back({a, n, ua});
    m.vertices.push_back({b, n, ub});
    m.vertices.push_back({c, n, uc});
}

// a b c d counter-clockwise seen from outside.
void AddQuad(MeshData& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
    // Both halves share the diagonal from a to c with the same texture coordinates there, so a
    // picture runs across it unbroken. The four points should lie in one plane, or the halves get
    // different normals.
    AddTriangle(m, a, b, c, {0, 0}, {1, 0}, {1, 1});
    AddTriangle(m, a, c, d, {0, 0}, {1, 1}, {0, 1});
}

// A surface of revolution about Y from a profile of (radius, y) points, bottom to top.
MeshData Lathe(std::vector<glm::vec2> profile, int segments) {
    MeshData m;
    // cos(±90°) in floats is not quite 0: a pole must be a point, or it grows sliver triangles
    // facing inward.
    for (glm::vec2& p : profile)
        if (std::fabs(p.x) < 1e-5f) p.x = 0.0f;
    // Each pair of neighbouring profile points makes one band of quads. Where a point lies on the
    // axis, two corners of the quad coincide and AddTriangle drops one half: a sphere of 12
    // segments and 8 rings has 6 * 24 + 2 * 12 = 168 triangles.
    for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
        for (int s = 0; s < segments; ++s) {
            // a1 is worked out just as the next segment's a0 is, so neighbouring segments meet in
            // exactly the same points.
            const float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
            auto at = [&](std::size_t i, float a) {
                return glm::vec3(profile[i].x * std::sin(a), profile[i].y, profile[i].x * std::cos(a));
            };
            const glm::vec3 p00 = at(r, a0), p01 = at(r, a1), p10 = at(r + 1, a0), p11 = at(r + 1, a1);
            // This order faces outward only for a profile that runs from bottom to top; a reversed
            // one would turn the surface inside out. Every triangle takes the default texture
            // coordinates, so a picture is not wrapped round the shape.
            AddTriangle(m, p00, p01, p11);
            AddTriangle(m, p00, p11, p10);
        }
    }
    m.ComputeBounds();
    return m;
}

}  // namespace

// Has to run again after the vertices change, as nothing else updates the bounds.
void MeshData::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0);
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    boundsMin = boundsMax = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

MeshData MakeBox(glm::vec3 size) {
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    // Corners 0 to 3 go round the -Z side and 4 to 7 repeat them on the +Z side, so corner i + 4
    // lies straight across from i.
    const glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                            {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    // The order of each face sets its normal: here (0,1,0) x (1,1,0) = (0,0,-1), away from the
    // middle.
    AddQuad(m, p[0], p[3], p[2], p[1]);  // -Z
    AddQuad(m, p[4], p[5], p[6], p[7]);  // +Z
    AddQuad(m, p[0], p[4], p[7], p[3]);  // -X
    AddQuad(m, p[1], p[2], p[6], p[5]);  // +X
    AddQuad(m, p[3], p[7], p[6], p[2]);  // +Y
    AddQuad(m, p[0], p[1], p[5], p[4]);  // -Y
    m.ComputeBounds();
    return m;
}

MeshData MakeSphere(int segments, int rings) {
    std::vector<glm::vec2> profile;
    for (int r = 0; r <= rings; ++r) {
        // The angle climbs from -90 to 90 degrees, so the profile is a half circle from the bottom
        // pole to the top one; 8 rings make steps of 22.5 degrees and 9 points. rings must not be
        // 0, since it divides.
        const float a = -kPi / 2 + kPi * r / rings;
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a)});
    }
    return Lathe(profile, segments);
}

MeshData MakeCapsule(float radius, float height, int segments, int rings) {
    std::vector<glm::vec2> profile;
    // Half of the straight part between the caps. The default height 2 and radius 0.5 give 0.5, so
    // the tips lie at -1 and 1; a height below twice the radius gives a sphere of that radius.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    const int capRings = std::max(rings / 2, 1);
    for (int r = 0; r <= capRings; ++r) {
        const float a = -kPi / 2 + (kPi / 2) * r / capRings;
        profile.push_back({radius * std::cos(a), -half + radius * std::sin(a)});
    }
    // Both caps include their widest ring, and the band between those two rings is the straight
    // wall.
    for (int r = 0; r <= capRings; ++r) {
        const float a = (kPi / 2) * r / capRings;
        profile.push_back({radius * std::cos(a), half + radius * std::sin(a)});
    }
    return Lathe(profile, segments);
}

MeshData MakeCylinder(int segments) {
    // The first and last points lie on the axis, which closes the ends with flat discs: 12
    // segments give 12 + 24 + 12 = 48 triangles.
    return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, segments);
}

MeshData MakeCone(int segments) { return Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, segments); }

MeshData MakePlane(float size, int cells) {
    MeshData m;
    cells = std::max(cells, 1);
    const float step = size / cells, start = -size / 2;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j) {
            const float x0 = start + i * step, x1 = x0 + step, z0 = start + j * step, z1 = z0 + step;
            // Texture coordinates count cells, so each cell spans a whole unit of them and not a
            // share of the plane.
            const glm::vec2 u0(static_cast<float>(i), static_cast<float>(j)), u1 = u0 + glm::vec2(1);
            // The order gives (0,0,1) x (1,0,1) = (0,1,0), a face that looks up.
            AddTriangle(m, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, u0, {u0.x, u1.y}, u1);
            AddTriangle(m, {x0, 0, z0}, {x1, 0, z1}, {x1, 0, z0}, u0, u1, {u1.x, u0.y});
        }
    m.ComputeBounds();
    return m;
}

MeshData MakeQuad() {
    // Seen from -Z: the picture's top row at the top, its left column on the left.
    MeshData m;
    const glm::vec3 bl{-0.5f, -0.5f, 0}, tl{-0.5f, 0.5f, 0}, tr{0.5f, 0.5f, 0}, br{0.5f, -0.5f, 0};
    // Here v is 0 along the top edge, and (0,1,0) x (1,1,0) = (0,0,-1) makes the face look towards
    // -Z.
    AddTriangle(m, bl, tl, tr, {0, 1}, {0, 0}, {1, 0});
    AddTriangle(m, bl, tr, br, {0, 1}, {1, 0}, {1, 1});
    m.ComputeBounds();
    return m;
}

MeshData MakeRoundedBox(glm::vec3 size, float radius) {
    // A box with its edges and corners cut: a chamfered block reads as rounded at low poly counts.
    MeshData m;
    const glm::vec3 h = size * 0.5f;
    // A cut deeper than half the shortest side would push the inner corners past each other. At
    // radius 0 the bevels and corners have no area, AddTriangle drops them and a plain box
    // remains.
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    const glm::vec3 in = h - glm::vec3(r);
    // The 24 points: each corner spawns three, pushed out along one axis each.
    auto P = [&](int sx, int sy, int sz, int axis) {
        // With size 1 and radius 0.15 the inner corner lies at 0.35, so P(1, 1, 1, 0) is (0.5,
        // 0.35, 0.35): on the +X face, drawn in from its edges.
        glm::vec3 p(sx * in.x, sy * in.y, sz * in.z);
        p[axis] += (axis == 0 ? sx : axis == 1 ? sy : sz) * r;
        return p;
    };
    for (int axis = 0; axis < 3; ++axis)
        for (int s = -1; s <= 1; s += 2) {
            // Face perpendicular to axis on side s.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](int su, int sv) {
                int c[3];
                c[axis] = s;
                c[u] = su;
                c[v] = sv;
                return P(c[0], c[1], c[2], axis);
            };
            glm::vec3 a = corner(-1, -1), b = corner(1, -1), c = corner(1, 1), d = corner(-1, 1);
            glm::vec3 outward(0);
            outward[axis] = static_cast<float>(s);
            // Going through the axes by number gives some faces the wrong way round. Swapping b
            // and d reverses the order and keeps the diagonal.
            if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, d);
            AddQuad(m, a, b, c, d);
        }
    // Edge bevels: between the faces of two axes at each of the four sign pairs.
    for (int a1 = 0; a1 < 3; ++a1) {
        // Taking each axis with the next one meets every pair once: three pairs with four sign
        // pairs each make the 12 edges.
        const int a2 = (a1 + 1) % 3, along = (a1 + 2) % 3;
        for (int s1 = -1; s1 <= 1; s1 += 2)
            for (int s2 = -1; s2 <= 1; s2 += 2) {
                auto pt = [&](int axis, int sa) {
                    int c[3];
                    c[a1] = s1;
                    c[a2] = s2;
                    c[along] = sa;
                    return P(c[0], c[1], c[2], axis);
                };
                // Two points on the face of a1, then two on the face of a2 in the opposite
                // direction, so the outline goes round the bevel without crossing itself.
                glm::vec3 p0 = pt(a1, -1), p1 = pt(a1, 1), p2 = pt(a2, 1), p3 = pt(a2, -1);
                glm::vec3 n = glm::cross(p1 - p0, p2 - p0);
                glm::vec3 outward(0);
                outward[a1] = static_cast<float>(s1);
                outward[a2] = static_cast<float>(s2);
                if (glm::dot(n, outward) < 0) std::swap(p1, p3);
                AddQuad(m, p0, p1, p2, p3);
            }
    }
    // Corner triangles.
    for (int sx = -1; sx <= 1; sx += 2)
        for (int sy = -1; sy <= 1; sy += 2)
            for (int sz = -1; sz <= 1; sz += 2) {
                glm::vec3 a = P(sx, sy, sz, 0), b = P(sx, sy, sz, 1), c = P(sx, sy, sz, 2);
                // Outward at a corner is the diagonal of its three signs.
                if (glm::dot(glm::cross(b - a, c - a), glm::vec3(sx, sy, sz)) < 0) std::swap(b, c);
                AddTriangle(m, a, b, c);
            }
    m.ComputeBounds();
    return m;
}

// Names match exactly, and out is left as it was when the name is unknown.
bool MakeBuiltinMesh(const std::string& name, MeshData& out) {
    if (name == "box")
        out = MakeBox();
    else if (name == "sphere")
        out = MakeSphere();
    else if (name == "capsule")
        out = MakeCapsule();
    else if (name == "cylinder")
        out = MakeCylinder();
    else if (name == "cone")
        out = MakeCone();
    else if (name == "plane")
        out = MakePlane();
    else if (name == "quad")
        out = MakeQuad();
    else if (name == "roundedBox")
        out = MakeRoundedBox();
    else
        return false;
    return true;
}

// Clears out first and fills it while reading, so after an error it may hold half a mesh; only an
// empty result means it can be used.
std::string ParseObjMesh(std::string_view text, MeshData& out) {
    out = MeshData{};
    out.partStarts.clear();
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    bool partOpen = false;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        std::istringstream ls(line);
        std::string tag;
        if (!(ls >> tag) || tag[0] == '#') continue;
        if (tag == "v") {
            glm::vec3 p;
            // One test does for all three, since a NaN or an infinity in any of them carries into
            // the sum.
            if (!(ls >> p.x >> p.y >> p.z) || !std::isfinite(p.x + p.y + p.z))
                return where + "a vertex needs three numbers";
            positions.push_back(p);
        } else if (tag == "vt") {
            glm::vec2 t;
            if (!(ls >> t.x >> t.y)) return where + "a texture coordinate needs two numbers";
            // The file counts v from the bottom and our pictures from the top, so 0.25 becomes
            // 0.75.
            uvs.push_back({t.x, 1.0f - t.y});
        } else if (tag == "usemtl" || tag == "g") {
            // A part starts only if vertices came since the last start, so a g line followed by a
            // usemtl line opens one part and not two.
            if (partOpen && out.partStarts.back() != out.vertices.size())
                out.partStarts.push_back(out.vertices.size());
            if (!partOpen) out.partStarts.push_back(out.vertices.size());
            partOpen = true;
        } else if (tag == "f") {
            // Faces that come before any g or usemtl line get a part of their own.
            if (!partOpen) {
                out.partStarts.push_back(out.vertices.size());
                partOpen = true;
            }
            std::vector<std::pair<int, int>> corners;
            std::string corner;
            while (ls >> corner) {
                int vi = 0, ti = 0;
                const std::size_t slash = corner.find('/');
                try {
                    vi = std::stoi(corner.substr(0, slash));
                    // A corner such as 7//3 has no texture coordinate and leaves ti at 0. The
                    // normal's number is never read, as AddTriangle works out its own.
                    if (slash != std::string::npos && slash + 1 < corner.size() && corner[slash + 1] != '/')
                        ti = std::stoi(corner.substr(slash + 1));
                } catch (...) {
                    return where + "bad face corner \"" + corner + "\"";
                }
                // Negative indices count back from the latest vertex.
                if (vi < 0) vi = static_cast<int>(positions.size()) + vi + 1;
                if (ti < 0) ti = static_cast<int>(uvs.size()) + ti + 1;
                if (vi < 1 || vi > static_cast<int>(positions.size()))
                    return where + "vertex " + std::to_string(vi) + " does not exist";
                if (ti > static_cast<int>(uvs.size()) || ti < 0)
                    return where + "texture coordinate " + std::to_string(ti) + " does not exist";
                // Stored counting from 0, so a missing texture coordinate becomes -1, which uvOf
                // turns into (0, 0).
                corners.push_back({vi - 1, ti - 1});
            }
            if (corners.size() < 3) return where + "a face needs at least three corners";
            auto uvOf = [&](int t) { return t >= 0 ? uvs[static_cast<std::size_t>(t)] : glm::vec2(0); };
            // A fan from the first corner: five corners give 0 1 2, 0 2 3 and 0 3 4. This fits
            // convex polygons.
            for (std::size_t i = 1; i + 1 < corners.size(); ++i)
                AddTriangle(out, positions[static_cast<std::size_t>(corners[0].first)],
                            positions[static_cast<std::size_t>(corners[i].first)],
                            positions[static_cast<std::size_t>(corners[i + 1].first)],
                            uvOf(corners[0].second), uvOf(corners[i].second), uvOf(corners[i + 1].second));
        }
    }
    // Also the result when every face was without area and AddTriangle dropped them all.
    if (out.vertices.empty()) return "the mesh has no faces";
    if (out.partStarts.empty()) out.partStarts.push_back(0);
    // Drop parts that ended up empty.
    std::vector<std::size_t> starts;
    // A g line with no faces after it leaves a start at the very end: with starts 0 and 6 and only
    // 6 vertices, the second part is empty and goes.
    for (std::size_t i = 0; i < out.partStarts.size(); ++i) {
        const std::size_t end = i + 1 < out.partStarts.size() ? out.partStarts[i + 1] : out.vertices.size();
        if (end > out.partStarts[i]) starts.push_back(out.partStarts[i]);
    }
    out.partStarts = starts;
    out.ComputeBounds();
    return "";
}

std::string LoadObjMesh(const std::filesystem::path& file, MeshData& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot open the mesh file";
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string error = ParseObjMesh(buffer.str(), out);
    // ParseObjMesh knows only line numbers, so the file's name is put in front here.
    return error.empty() ? "" : file.string() + ": " + error;
}

}  // namespace mf
