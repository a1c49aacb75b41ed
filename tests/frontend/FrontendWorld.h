#pragma once
// The shared test world at the front-end screens' pace: frames of a tenth of a second.
#include "../support/TestWorld.h"

namespace mf::test {

struct FrontendWorld : TestWorld {
    explicit FrontendWorld(WorldOptions options = {.frameSeconds = 0.1f}) : TestWorld(options) {}
};

}  // namespace mf::test
