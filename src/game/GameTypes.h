#pragma once
// Registers every component type of the game and the engine under the names scene files use.

namespace mf {
void RegisterGameTypes();
}  // namespace mf
