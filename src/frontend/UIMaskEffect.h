#pragma once
// A highlight that sweeps a masked picture back and forth along one axis without end (a shine
// running over a button). It runs on real time, so it goes on while the game is paused.
//
// The picture is an interface rectangle; its local position is its anchored position in its
// parent, so a sweep along Z only draws the picture back to the middle of its plane.
#include <glm/vec3.hpp>
#include <vector>

#include "platform/Component.h"
#include "platform/ui/Ui.h"

namespace mf {

enum class AvailableAxis : int { X = 0, Y = 1, Z = 2 };

// Scene files name the axis ("Y") or give its number; an unknown number leaves the ends as they
// are, an unknown name is a set-up fault the loader reports.
template <>
struct FieldCodec<AvailableAxis> : PlainCopy<AvailableAxis> {
    static bool Read(const Json& j, AvailableAxis& v, ReadContext& ctx);
    static Json Write(AvailableAxis v, WriteContext& ctx);
};

class UIMaskEffect : public Component {
public:
    static void Describe(Schema<UIMaskEffect>& s);

    void OnEnable() override;
    void OnDisable() override;

    void PlayEffect();
    void StopEffect();

    glm::vec3 StartPosition() const { return startPosition; }
    glm::vec3 EndPosition() const { return endPosition; }
    std::size_t RunningSweeps() const { return sweeps_.size(); }

private:
    Sequence Effect();
    glm::vec3 LocalPosition() const;
    void MoveToward(const glm::vec3& target, float step);

    bool playOnEnable = false;
    Ref<RectTransform> maskedSprite;
    AvailableAxis Axis = AvailableAxis::X;
    float positionDelta = 300.0f;  // half the sweep's length, in the parent's units
    float speed = 200.0f;          // units per second
    float loopTime = 3.0f;         // seconds on each half of the sweep
    glm::vec3 startPosition{0.0f};
    glm::vec3 endPosition{0.0f};
    std::vector<SequenceId> sweeps_;
};

}  // namespace mf
