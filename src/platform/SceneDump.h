#pragma once
// The whole scene tree with every reflected field, as the --dump option writes it.
#include "platform/Reflection.h"

namespace mf {

class Engine;

// Objects carry their scene id when they have one, else "#<handle index>"; references are written
// as "@" followed by that id (components as "@id#Type").
Json DumpScene(Engine& engine);

}  // namespace mf
