/*
 * Turns RGBA pictures in memory into PNG files and picture files back into RGBA, with stb doing
 * the coding, and looks up single pixels. Pixels lie row after row, four bytes each, and reading
 * and writing both keep to that layout. Failures come back as text, "" meaning success.
 */
#include "platform/render/PixelImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace mf {

glm::ivec4 PixelImage::At(int x, int y) const {
    // Outside the picture the answer is transparent black, so callers may probe past the edges.
    if (x < 0 || y < 0 || x >= width || y >= height) return glm::ivec4(0);
    // Widened before multiplying so that large pictures don't overflow int; in a picture 4 wide,
    // (1, 2) gives (2 * 4 + 1) * 4 = 36.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

std::string WritePng(const PixelImage& image, const std::filesystem::path& file) {
    if (image.empty() || image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4)
        return "there is no picture to write";
    std::error_code ec;
    // ec only keeps this from throwing; a folder that can't be made shows up as a failed write
    // below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4))
        return "cannot write " + file.string();
    return "";
}

std::string ReadImageFile(const std::filesystem::path& file, PixelImage& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return file.string() + ": cannot open the picture";
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string bytes = buffer.str();
    // The cap of 2^30 bytes keeps the size within the int that stb takes.
    if (bytes.empty() || bytes.size() > (1u << 30)) return file.string() + ": empty or too large";
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return file.string() + ": not a picture we can read (" + stbi_failure_reason() + ")";
    // out is first touched here, so a failed read leaves it as it was.
    out.width = w;
    out.height = h;
    out.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return "";
}

}  // namespace mf
