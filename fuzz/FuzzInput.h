#pragma once
// What the fuzz targets share: the input as text, and as a file for readers that take a path.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace mf::fuzz {

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The input written to one file per process and extension, rewritten for each run.
inline std::filesystem::path AsFile(const uint8_t* data, size_t size, const char* extension) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("marrowfen-fuzz-" + std::to_string(getpid()) + extension);
    if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
        if (size > 0) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return file;
}

}  // namespace mf::fuzz
