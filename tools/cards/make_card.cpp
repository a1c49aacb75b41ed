// Cuts the middle of a screenshot, in the card's own shape, and scales it down to a card picture,
// averaging the pixels each card pixel covers; the top and the bottom are shaded, so that the
// card's title and number stay readable over the picture.   make_card SHOT.png CARD.png WIDTH HEIGHT
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/render/PixelImage.h"

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_card SHOT.png CARD.png WIDTH HEIGHT\n");
        return 2;
    }
    mf::PixelImage shot;
    if (std::string error = mf::ReadImageFile(argv[1], shot); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const int w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    if (w <= 0 || h <= 0 || w > 2048 || h > 2048) {
        std::fprintf(stderr, "a card is 1 to 2048 pixels each way\n");
        return 2;
    }
    const int cropH = shot.height, cropW = std::min(shot.width, cropH * w / h), x0 = (shot.width - cropW) / 2;
    mf::PixelImage card;
    card.width = w;
    card.height = h;
    card.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int ya = y * cropH / h, yb = std::max(ya + 1, (y + 1) * cropH / h);
            const int xa = x0 + x * cropW / w, xb = std::max(xa + 1, x0 + (x + 1) * cropW / w);
            long sum[3] = {0, 0, 0}, n = 0;
            for (int sy = ya; sy < yb; ++sy)
                for (int sx = xa; sx < xb; ++sx, ++n)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += shot.rgba[(static_cast<std::size_t>(sy) * shot.width + sx) * 4 + c];
            // Half as bright at the edges, fading to the picture itself a third of the way in.
            const float fromEdge = std::min(y, h - 1 - y) / (h / 3.0f);
            const float shade = 0.5f + 0.5f * std::min(fromEdge, 1.0f);
            uint8_t* out = &card.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>(static_cast<float>(sum[c]) / n * shade);
            out[3] = 255;
        }
    if (std::string error = mf::WritePng(card, argv[2]); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
