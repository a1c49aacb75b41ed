#pragma once
// The small kinematic bodies the task tests walk into trigger volumes by hand.
#include <string>

#include "../support/TestWorld.h"

namespace mf::test {

// A small ball that reports to triggers, far from everything until a test walks it in.
inline Json Body(const std::string& id, const std::string& tag) {
    Json body =
        Obj(id, {Comp("SphereCollider", {{"radius", 0.25}}), Comp("Rigidbody", {{"isKinematic", true}})});
    body["tag"] = tag;
    body["position"] = {0, 1, -30};
    return body;
}

}  // namespace mf::test
