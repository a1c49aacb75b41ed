#pragma once
// Text labels as pictures, through SDL2_ttf. Glyphs are rendered white and tinted by the label's
// colour when drawn, so a colour change costs nothing; pictures are kept by font, size, text
// and wrap width.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/UiDrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace mf {

class TextRenderer {
public:
    static constexpr const char* kDefaultFont = "DejaVuSans";
    static constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu";
    // Longer label texts are drawn cut to this many bytes, with a warning.
    static constexpr std::size_t kMaxTextBytes = 2048;

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // The font file for a font name: assets/fonts/NAME.ttf, else the system's DejaVu folder; a
    // missing font is reported once and replaced by the default ("" when even that is missing).
    std::string FontFile(const std::string& name);

    // The label as a picture; wrapWidth 0 breaks lines only at newlines. align: 0 left,
    // 1 centre, 2 right. Empty (nullptr) for empty text or when no font can be had.
    std::shared_ptr<const UiImage> Render(const std::string& font, int pixelSize, const std::string& text,
                                          int wrapWidth, int align);

    // Called once a frame: forgets pictures not used for a while.
    void EndFrame();
    std::size_t CachedCount() const { return cache_.size(); }

private:
    TTF_Font* Font(const std::string& file, int size);

    bool ready_ = false;
    std::map<std::string, std::string> files_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    struct Entry {
        std::shared_ptr<UiImage> image;
        uint64_t lastUse = 0;
    };
    std::map<std::tuple<std::string, int, std::string, int, int>, Entry> cache_;
    uint64_t frame_ = 0;
};

}  // namespace mf
