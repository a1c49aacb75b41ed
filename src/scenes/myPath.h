#pragma once
// Moves a camera along a path of points with Bézier handles over a given total time, turning it
// by the points' rotations or keeping it aimed at a target. The scripted scenes stop it at a
// chosen point through pauseIndex: the path pauses itself just past that point and waits there
// for ResumePath.
#include <vector>

#include "platform/Component.h"
#include "platform/render/RenderComponents.h"
#include "scenes/PathPoint.h"

namespace mf {

class myPath : public Component {
public:
    // Never reached by a path of fewer points: the path plays through.
    static constexpr int kNoPause = 100;
    static constexpr float kShortestPlay = 0.001f;

    int pauseIndex = kNoPause;
    bool useMainCamera = true;
    Ref<Camera> selectedCamera;
    bool lookAtTarget = false;
    Ref<GameObject> target;
    bool playOnAwake = false;
    float playOnAwakeTime = 10.0f;
    std::vector<CPC_Point> points;
    CPC_Visual visual;
    bool looped = false;
    bool alwaysShow = true;
    CPC_EAfterLoop afterLoop = CPC_EAfterLoop::Continue;
    bool paused = false;
    bool playing = false;

    static void Describe(Schema<myPath>& s);

    void Start() override;
    void Update() override;

    void PlayPath(float time);
    void StopPath();
    void UpdateTimeInSeconds(float seconds);
    void PausePath();
    void ResumePath();
    bool IsPaused() const { return paused; }
    bool IsPlaying() const { return playing; }
    int GetCurrentWayPoint() const { return currentWaypointIndex; }
    void SetCurrentWayPoint(int index) { currentWaypointIndex = index; }
    float GetCurrentTimeInWaypoint() const { return currentTimeInWaypoint; }
    void SetCurrentTimeInWaypoint(float time) { currentTimeInWaypoint = time; }
    float TimePerSegment() const { return timePerSegment; }
    void RefreshTransform();
    // True once a play has run to the end of the path (a looped path that continues never does).
    bool Ended() const { return ended_; }

    glm::vec3 GetBezierPosition(int pointIndex, float time) const;
    glm::quat GetLerpRotation(int pointIndex, float time) const;

private:
    Sequence FollowPath(float time);
    int GetNextIndex(int index) const;
    int PointCount() const { return static_cast<int>(points.size()); }
    // The transform the path moves: the chosen camera's while its object is on, otherwise the
    // camera on this object (a scripted scene may have switched the main camera off).
    Transform* Moved() const;
    void PlaceAt(int index, float time);
    void PauseHere();
    void DrawPath() const;

    int currentWaypointIndex = 0;
    float currentTimeInWaypoint = 0.0f;
    float timePerSegment = 0.0f;
    bool ended_ = false;
};

}  // namespace mf
