#pragma once
// Registers the engine's own component types under the names scene files use.

namespace mf {
void RegisterEngineTypes();
}  // namespace mf
