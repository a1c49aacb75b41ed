#pragma once
// The drawing surface as the interface and the cameras see it.

namespace mf {

struct ScreenInfo {
    int width = 1280;   // pixels
    int height = 720;
    float dpi = 96.0f;
    bool fullscreen = false;
    float aspect() const { return height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f; }
};

// Game code reads the screen of the current engine.
struct Screen {
    static int width();
    static int height();
};

}  // namespace mf
