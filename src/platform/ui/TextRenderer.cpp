/*
 * Turns label strings into RGBA pictures with SDL_ttf and keeps them between frames. A request
 * tries the picture cache first; on a miss the font name is resolved to a file, the file and size
 * to an open font, and the drawn text is copied into an image and stored. The file and font
 * lookups remember failures too, so a bad font is reported once and not on every frame. EndFrame
 * advances the counter that stamps the cached pictures; without that call none of them would
 * expire.
 */
#include "platform/ui/TextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/AssetPath.h"
#include "platform/Log.h"
#include "platform/device/Assets.h"

namespace mf {
namespace {
constexpr uint64_t kKeepFrames = 120;  // pictures unused this long are dropped
constexpr int kMaxPixelSize = 512;

// The longest prefix of text of at most max bytes that ends on a whole UTF-8 character.
std::string_view Cut(std::string_view text, std::size_t max) {
    if (text.size() <= max) return text;
    // text[end] is the first byte left out. While it is a continuation byte (10xxxxxx) the cut
    // would split a character, so it moves back: "aé" is 61 C3 A9, and a max of 2 steps from A9 to
    // C3 and keeps just "a".
    std::size_t end = max;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}
}  // namespace

TextRenderer::TextRenderer() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        LogError(std::string("text cannot be drawn: ") + TTF_GetError());
        // ready_ stays false, so Render returns nullptr and the destructor does not call TTF_Quit.
        return;
    }
    ready_ = true;
}

// Fonts have to be closed while SDL_ttf is still running, so TTF_Quit comes last. Pictures already
// handed out live on through their shared_ptr.
TextRenderer::~TextRenderer() {
    cache_.clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

std::string TextRenderer::FontFile(const std::string& name) {
    auto known = files_.find(name);
    if (known != files_.end()) return known->second;
    std::error_code ec;
    std::string found;
    std::string refused;
    // The game's own fonts follow the assets' rules; the system folder is only joined to a checked name.
    const std::filesystem::path own = ResolveAsset(MediaRoot() / "fonts", name + ".ttf", &refused);
    // A reason in refused means the name was rejected; neither folder is then searched for it.
    if (refused.empty()) {
        // The game's folder comes first, so its font wins over a system font of the same name.
        // With the error_code overload a filesystem error counts as "no such file" and does not
        // throw.
        for (const std::filesystem::path& candidate :
             {own, std::filesystem::path(kSystemFontDir) / (name + ".ttf")})
            if (std::filesystem::is_regular_file(candidate, ec)) {
                found = candidate.string();
                break;
            }
    }
    if (found.empty() && !refused.empty() && name != kDefaultFont) {
        LogError("font " + refused + "; using " + kDefaultFont);
        // The call goes one level deep: for the default font itself neither branch calls FontFile
        // again.
        found = FontFile(kDefaultFont);
    } else if (found.empty()) {
        if (name != kDefaultFont) {
            LogError("font \"" + name + "\" is neither in " + (MediaRoot() / "fonts").string() + " nor in " +
                     kSystemFontDir + "; using " + kDefaultFont);
            found = FontFile(kDefaultFont);
        } else {
            LogError(std::string("the default font ") + kDefaultFont +
                     " is missing (install fonts-dejavu-core); "
                     "labels stay blank");
        }
    }
    // Stored under the name asked for, even when the result is the default's path or "", so the
    // search and its message happen once per name.
    files_[name] = found;
    return found;
}

// An open font has a fixed size, hence one per file and size. A failed open is kept as nullptr and
// not retried; fonts stay open until the destructor.
TTF_Font* TextRenderer::Font(const std::string& file, int size) {
    auto key = std::make_pair(file, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(file.c_str(), size);
    if (!font) LogError("font " + file + " cannot be opened: " + TTF_GetError());
    fonts_[key] = font;
    return font;
}

std::shared_ptr<const UiImage> TextRenderer::Render(const std::string& fontName, int pixelSize,
                                                    const std::string& text, int wrapWidth, int align) {
    if (!ready_ || text.empty() || pixelSize <= 0) return nullptr;
    // Both limits are applied before the key is built, so sizes 600 and 900 share the one picture
    // made at 512.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    auto key = std::make_tuple(fontName, pixelSize, text, wrapWidth, align);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUse = frame_;
        return it->second.image;
    }
    const std::string file = FontFile(fontName);
    TTF_Font* font = file.empty() ? nullptr : Font(file, pixelSize);
    if (!font) return nullptr;
    // The wrapped render takes time growing with the square of the length: a label far longer
    // than a screen holds is cut, once reported, rather than stall the frame.
    const std::string_view shown = Cut(text, kMaxTextBytes);
    if (shown.size() < text.size())
        LogWarning("a label of " + std::to_string(text.size()) + " bytes is cut to its first " +
                   std::to_string(shown.size()) + " (\"" + std::string(Cut(text, 40)) + "...\")");
    // The view into text has no terminating zero at the cut, and SDL_ttf wants a C string.
    const std::string drawn(shown);
    // Alignment is a setting of the font object, which labels share, so it is set anew before each
    // render.
    TTF_SetFontWrappedAlign(font, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, drawn.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(wrapWidth));
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return nullptr;
    auto image = std::make_shared<UiImage>();
    image->width = rgba->w;
    image->height = rgba->h;
    image->rgba.resize(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
    // Surface rows may be padded to pitch bytes while the image is packed at width * 4, so the
    // copy goes row by row.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&image->rgba[static_cast<std::size_t>(y) * rgba->w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    image->version = 1;
    SDL_FreeSurface(rgba);
    // Reached only on success: a failed render is not stored and is tried again at the next
    // request.
    cache_[key] = {image, frame_};
    return image;
}

void TextRenderer::EndFrame() {
    ++frame_;
    // Sweeping on every 30th frame keeps the scan cheap, so a picture goes 121 to 150 frames after
    // its last use.
    if (frame_ % 30 != 0) return;
    for (auto it = cache_.begin(); it != cache_.end();)
        it = frame_ - it->second.lastUse > kKeepFrames ? cache_.erase(it) : std::next(it);
}

}  // namespace mf
