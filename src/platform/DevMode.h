#pragma once
// Developer keys (wiping the store, jumping levels) only work in runs started with --dev, so that
// a stray key on a desktop keyboard cannot destroy a player's progress.

namespace mf {

struct DevMode {
    static bool Enabled();
    static void Set(bool enabled);
};

}  // namespace mf
