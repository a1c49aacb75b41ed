#pragma once
// Switches the object a scene reference names, or the object of the component it names. An empty
// reference (a deleted object, a gap in the level data) does nothing.
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace mf {

inline void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

template <class C>
void SetActive(const Ref<C>& component, bool active) {
    if (C* c = component.Get()) c->gameObject().SetActive(active);
}

}  // namespace mf
