/*
 * Holds one process-wide flag, off until Set changes it.
 */
#include "platform/DevMode.h"

namespace mf {
namespace {
bool gEnabled = false;
}

bool DevMode::Enabled() { return gEnabled; }
void DevMode::Set(bool enabled) { gEnabled = enabled; }

}  // namespace mf
