// Media files the game reads: sound clips (WAV), pictures (PNG, BMP) and meshes (OBJ). The first
// byte picks the reader, the rest is the file.
#include <SDL2/SDL.h>

#include <vector>

#include "FuzzInput.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Mesh.h"
#include "platform/render/PixelImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t kind = data[0] % 3;
    ++data;
    --size;
    switch (kind) {
        case 0: {
            std::vector<float> samples;
            (void)mf::ReadWav(mf::fuzz::AsFile(data, size, ".wav"), 48000, samples);
            break;
        }
        case 1: {
            mf::PixelImage image;
            (void)mf::ReadImageFile(mf::fuzz::AsFile(data, size, ".png"), image);
            if (SDL_Surface* bmp = SDL_LoadBMP(mf::fuzz::AsFile(data, size, ".bmp").c_str()))
                SDL_FreeSurface(bmp);
            break;
        }
        default: {
            mf::MeshData mesh;
            (void)mf::ParseObjMesh(mf::fuzz::Text(data, size), mesh);
            break;
        }
    }
    return 0;
}
