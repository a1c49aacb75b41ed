#pragma once
// The rule every persistent manager of the sound set follows at creation: the first copy made in
// a run stays for the whole run, later copies (each scene carries its own) remove themselves.
#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace mf {

// True when self became the instance; false when self is a later copy and is on its way out.
template <class T>
bool ClaimPersistentInstance(Ref<T>& instance, T& self) {
    GameObject& object = self.gameObject();
    Engine* engine = object.OwnerEngine();
    if (T* first = instance.Get(); first && first != &self) {
        // The object only leaves at the end of the frame; its source must not be heard until then.
        if (auto* source = object.GetComponent<AudioSource>()) source->Stop();
        if (engine) engine->Destroy(object);
        return false;
    }
    instance = &self;
    if (engine) engine->DontDestroyOnLoad(object);
    return true;
}

}  // namespace mf
