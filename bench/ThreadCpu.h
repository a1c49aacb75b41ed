#pragma once
// The calling thread's own CPU time: in software rendering the game's thread also shades the
// vertices and sets up the triangles, so its time a frame is the figure the load moves least.
#include <ctime>

namespace mf::bench {

inline double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace mf::bench
