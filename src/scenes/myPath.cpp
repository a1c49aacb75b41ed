/*
 * Moves a camera along cubic Bézier segments between points over a set play time. PlayPath starts
 * the FollowPath sequence, which advances a 0-to-1 progress value once a frame and has PlaceAt
 * move and turn the camera. Segment index and progress live in fields, so RefreshTransform can
 * place the camera from them with no play running. Pausing only raises a flag: the sequence still
 * wakes each frame but stands still, while StopPath ends it.
 */
#include "scenes/myPath.h"

#include <limits>

#include "platform/Clock.h"
#include "platform/Interpolation.h"
#include "platform/Log.h"
#include "platform/render/DebugDraw.h"

namespace mf {

void myPath::Describe(Schema<myPath>& s) {
    s.Field("pauseIndex", &myPath::pauseIndex)
        .Field("useMainCamera", &myPath::useMainCamera)
        .Field("selectedCamera", &myPath::selectedCamera)
        .Field("lookAtTarget", &myPath::lookAtTarget)
        .Field("target", &myPath::target)
        .Field("playOnAwake", &myPath::playOnAwake)
        .Field("playOnAwakeTime", &myPath::playOnAwakeTime)
        .Field("points", &myPath::points)
        .Field("visual", &myPath::visual)
        .Field("looped", &myPath::looped)
        .Field("alwaysShow", &myPath::alwaysShow)
        .Field("afterLoop", &myPath::afterLoop)
        .Field("currentWaypointIndex", &myPath::currentWaypointIndex)
        .Field("currentTimeInWaypoint", &myPath::currentTimeInWaypoint)
        .Field("timePerSegment", &myPath::timePerSegment)
        .Field("paused", &myPath::paused)
        .Field("playing", &myPath::playing)
        .Operation("StopPath", &myPath::StopPath)
        .Operation("PausePath", &myPath::PausePath)
        .Operation("ResumePath", &myPath::ResumePath)
        .Operation("RefreshTransform", &myPath::RefreshTransform)
        .Operation("PlayPath", &myPath::PlayPath);
}

void myPath::Start() {
    if (useMainCamera) {
        selectedCamera = Camera::main();
    } else if (!selectedCamera) {
        selectedCamera = Camera::main();
        LogError("No camera selected for following path, defaulting to main camera");
    }
    if (lookAtTarget && !target) {
        lookAtTarget = false;
        LogError("No target selected to look at, defaulting to normal rotation");
    }
    // Only the two preset types overwrite a point's curve; a point of another type keeps its own.
    // This has to precede the play below, which evaluates the curves.
    for (CPC_Point& p : points) {
        if (p.curveTypeRotation == CPC_ECurveType::EaseInAndOut) p.rotationCurve = EasingCurve::EaseInOut();
        if (p.curveTypeRotation == CPC_ECurveType::Linear) p.rotationCurve = EasingCurve::Linear();
        if (p.curveTypePosition == CPC_ECurveType::EaseInAndOut) p.positionCurve = EasingCurve::EaseInOut();
        if (p.curveTypePosition == CPC_ECurveType::Linear) p.positionCurve = EasingCurve::Linear();
    }
    if (playOnAwake) PlayPath(playOnAwakeTime);
}

void myPath::Update() {
    if (DebugDraw::enabled()) DrawPath();
}

void myPath::PlayPath(float time) {
    paused = false;
    playing = true;
    ended_ = false;
    // Two running sequences would both advance the same index and progress, so the old one goes
    // first. Raising a time of zero or less to kShortestPlay keeps the divisor in FollowPath above
    // zero.
    StopAllSequences();
    StartSequence(FollowPath(time <= 0.0f ? kShortestPlay : time));
}

void myPath::StopPath() {
    StopAllSequences();
    paused = false;
    playing = false;
}

// A looped path has one more segment, from the last point back to the first: 4 points over 12
// seconds give 4 segments of 3 seconds looped, or 3 of 4 seconds unlooped.
void myPath::UpdateTimeInSeconds(float seconds) {
    const int segments = PointCount() + (looped ? 1 : 0) - 1;
    // One unlooped point has no segment to cross: the camera stays on it.
    timePerSegment =
        segments > 0 ? seconds / static_cast<float>(segments) : std::numeric_limits<float>::infinity();
}

void myPath::PausePath() {
    paused = true;
    playing = false;
}

void myPath::ResumePath() {
    // Only a paused path is marked as playing again; resuming a stopped one leaves it stopped.
    if (paused) playing = true;
    paused = false;
}

void myPath::PauseHere() {
    paused = true;
    playing = false;
}

int myPath::GetNextIndex(int index) const { return index + 1 == PointCount() ? 0 : index + 1; }

// The starting point's curve eases the time, then repeated interpolation narrows four control
// points to one. Handles are offsets from their own point. On one axis, controls 0, 1, 3, 4 at a =
// 0.5 give 0.5, 2, 3.5, then 1.25, 2.75, then 2.
glm::vec3 myPath::GetBezierPosition(int pointIndex, float time) const {
    if (pointIndex < 0 || pointIndex >= PointCount()) return glm::vec3(0.0f);
    const CPC_Point& from = points[static_cast<std::size_t>(pointIndex)];
    const CPC_Point& to = points[static_cast<std::size_t>(GetNextIndex(pointIndex))];
    const float a = from.positionCurve.Evaluate(time);
    const glm::vec3 p0 = from.position;
    const glm::vec3 p1 = p0 + from.handlenext;
    const glm::vec3 p2 = to.position + to.handleprev;
    const glm::vec3 p3 = to.position;
    const glm::vec3 l01 = Lerp(p0, p1, a), l12 = Lerp(p1, p2, a), l23 = Lerp(p2, p3, a);
    return Lerp(Lerp(l01, l12, a), Lerp(l12, l23, a), a);
}

glm::quat myPath::GetLerpRotation(int pointIndex, float time) const {
    if (pointIndex < 0 || pointIndex >= PointCount()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const CPC_Point& from = points[static_cast<std::size_t>(pointIndex)];
    const CPC_Point& to = points[static_cast<std::size_t>(GetNextIndex(pointIndex))];
    return LerpUnclamped(from.rotation, to.rotation, from.rotationCurve.Evaluate(time));
}

Transform* myPath::Moved() const {
    if (Camera* camera = selectedCamera.Get(); camera && camera->gameObject().activeInHierarchy())
        return &camera->transform();
    if (Camera* own = gameObject().GetComponent<Camera>()) return &own->transform();
    return nullptr;
}

void myPath::PlaceAt(int index, float time) {
    Transform* moved = Moved();
    if (!moved) return;
    moved->SetPosition(GetBezierPosition(index, time));
    // The direction is taken after the move, so the aim fits the new position. Within about 1e-6
    // units there is no direction to face and the rotation stays; without a target the points'
    // rotations apply.
    if (GameObject* aim = target.Get(); lookAtTarget && aim) {
        const glm::vec3 towards = aim->transform().position() - moved->position();
        if (glm::dot(towards, towards) > 1e-12f) moved->LookAt(aim->transform().position());
    } else {
        moved->SetRotation(GetLerpRotation(index, time));
    }
}

void myPath::RefreshTransform() { PlaceAt(currentWaypointIndex, currentTimeInWaypoint); }

Sequence myPath::FollowPath(float time) {
    UpdateTimeInSeconds(time);
    currentWaypointIndex = 0;
    const int n = PointCount();
    while (currentWaypointIndex < n) {
        currentTimeInWaypoint = 0.0f;
        while (currentTimeInWaypoint < 1.0f) {
            if (!paused) {
                // Progress is a fraction of the segment: at 2 seconds per segment, a frame of 0.5
                // seconds adds 0.25. Any excess over 1 is dropped, as the next segment starts from
                // 0.
                currentTimeInWaypoint += Time::deltaTime() / timePerSegment;
                PlaceAt(currentWaypointIndex, currentTimeInWaypoint);
            }
            if (currentWaypointIndex == pauseIndex) PauseHere();
            co_await NextFrame();
        }
        ++currentWaypointIndex;
        // Unlooped, the last point starts no segment: with 4 points the play ends when the index
        // reaches 3. Looped, index 3 runs back to point 0, and index 4 either restarts at 0 or
        // ends the loop.
        if (currentWaypointIndex == n - 1 && !looped) break;
        if (currentWaypointIndex == n && afterLoop == CPC_EAfterLoop::Continue) currentWaypointIndex = 0;
    }
    // An unlooped path of several points leaves the loop before its last point is tested, so a
    // pauseIndex naming that point takes effect here.
    if (currentWaypointIndex == pauseIndex) PauseHere();
    ended_ = true;
}

void myPath::DrawPath() const {
    const int n = PointCount();
    const int segments = looped ? n : n - 1;
    const glm::vec4 color = playing || paused ? visual.pathColor : visual.inactivePathColor;
    constexpr int kSteps = 16;
    for (int i = 0; i < segments; ++i) {
        glm::vec3 last = GetBezierPosition(i, 0.0f);
        for (int step = 1; step <= kSteps; ++step) {
            const glm::vec3 next = GetBezierPosition(i, static_cast<float>(step) / kSteps);
            DebugDraw::Line(last, next, color);
            last = next;
        }
    }
    for (const CPC_Point& p : points) {
        DebugDraw::Line(p.position, p.position + p.handleprev, visual.handleColor);
        DebugDraw::Line(p.position, p.position + p.handlenext, visual.handleColor);
    }
}

}  // namespace mf
