/*
 * Play and SetBool both find their animator through AnimatorOf, so a prop with its own animator
 * and a character whose model carries it are handled alike, and a missing one makes the call do
 * nothing.
 */
#include "minigames/Cast.h"

#include "audio/SoundManager.h"
#include "platform/animation/Animator.h"

namespace mf::cast {

Animator* AnimatorOf(GameObject* object) {
    if (!object) return nullptr;
    if (auto* own = object->GetComponent<Animator>()) return own;
    return object->GetComponentInChildren<Animator>(true);
}

void Play(GameObject* object, const std::string& state) {
    if (state.empty()) return;
    if (Animator* animator = AnimatorOf(object)) animator->Play(state);
}

void SetBool(GameObject* object, std::string_view parameter, bool value) {
    if (Animator* animator = AnimatorOf(object)) animator->SetBool(parameter, value);
}

void SetActive(Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

void PlayOnce(const AudioClip& clip) {
    // Without a sound manager the clip is dropped silently.
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayOneShot(clip, 1.0f);
}

}  // namespace mf::cast
