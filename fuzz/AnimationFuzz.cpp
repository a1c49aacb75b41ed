// Controller and clip files: parsed as JSON the way the animator reads them, then as either.
#include "FuzzInput.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    mf::Json doc;
    try {
        doc = mf::Json::parse(mf::fuzz::Text(data, size));
    } catch (const mf::Json::exception&) {
        return 0;  // the readers report these; what follows a parse is what is fuzzed here
    }
    mf::ClipLibrary clips;
    (void)mf::ParseClipLibrary(doc, clips);
    mf::AnimatorController controller;
    (void)mf::AnimatorController::Parse(doc, MARROWFEN_SOURCE_DIR "/assets/animation", controller);
    return 0;
}
