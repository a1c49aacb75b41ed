// Input timelines: a timeline or one error for any bytes.
#include "FuzzInput.h"
#include "platform/InputTimeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto timeline = mf::InputTimeline::Parse(mf::fuzz::Text(data, size), "fuzz.timeline.json", &error);
    if (timeline) timeline->TakeDue(1e9, 1 << 30);
    return 0;
}
