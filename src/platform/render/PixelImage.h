#pragma once
// Pictures on the CPU side: screenshots and the textures we load.
#include <cstdint>
#include <filesystem>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace mf {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows from the top

    bool empty() const { return width <= 0 || height <= 0; }
    // The colour at (x, y), (0, 0) at the top left; 0..255 per channel.
    glm::ivec4 At(int x, int y) const;
};

// Returns "" or what went wrong.
std::string WritePng(const PixelImage& image, const std::filesystem::path& file);
std::string ReadImageFile(const std::filesystem::path& file, PixelImage& out);

}  // namespace mf
