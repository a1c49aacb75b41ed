/*
 * Sets a flag at the first input event that a person must have made; nothing here clears it again.
 */
#include "autoplay/PersonWatch.h"

#include <SDL2/SDL.h>

#include <cstdlib>

namespace mf {

void PersonWatch::HandleSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
            touched_ = true;
            break;
        case SDL_CONTROLLERAXISMOTION:
            // The threshold is 16383 after truncation; widening to int first lets -32768 have an
            // absolute value.
            if (std::abs(static_cast<int>(event.caxis.value)) > static_cast<int>(kStickShare * 32767))
                touched_ = true;
            break;
        default:
            break;
    }
}

}  // namespace mf
