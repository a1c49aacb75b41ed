/*
 * Flies a camera through the list of moves stored for the current level and converts move
 * directions between scene data and unit vectors. Start places the camera at the level's pose, and
 * Update then works on the move at index count, stepping to the next once its speed is used up.
 * Both find their data through LevelId and ForLevel, and without an entry the camera stays where
 * it is.
 */
#include "core/WinCamera.h"

#include <array>

#include "core/GameManager.h"
#include "platform/Clock.h"

namespace mf {
namespace {

// The order must follow the enum's values, because Read and Write use the index as the value: "up"
// stands at index 2, which is CameraDirection::up.
constexpr std::array<const char*, 6> kDirectionNames = {"right", "left", "up", "down", "forward", "back"};

}  // namespace

bool FieldCodec<CameraDirection>::Read(const Json& j, CameraDirection& v, ReadContext& ctx) {
    if (j.is_string()) {
        const std::string& name = j.get_ref<const std::string&>();
        for (std::size_t i = 0; i < kDirectionNames.size(); ++i)
            if (name == kDirectionNames[i]) {
                v = static_cast<CameraDirection>(i);
                return true;
            }
        return ctx.Fail("unknown camera direction \"" + name + "\"");
    }
    int number = 0;
    if (!FieldCodec<int>::Read(j, number, ctx)) return false;
    v = static_cast<CameraDirection>(number);
    return true;
}

Json FieldCodec<CameraDirection>::Write(CameraDirection v, WriteContext&) {
    // Known values are written by name, so 2 becomes "up"; a value such as 9 stays a number and
    // survives being read back.
    const int number = static_cast<int>(v);
    if (number >= 0 && number < static_cast<int>(kDirectionNames.size()))
        return kDirectionNames[static_cast<std::size_t>(number)];
    return number;
}

bool CameraDirectionVector(CameraDirection d, glm::vec3& out) {
    switch (d) {
        case CameraDirection::right:
            out = {1, 0, 0};
            return true;
        case CameraDirection::left:
            out = {-1, 0, 0};
            return true;
        case CameraDirection::up:
            out = {0, 1, 0};
            return true;
        case CameraDirection::down:
            out = {0, -1, 0};
            return true;
        case CameraDirection::forward:
            out = {0, 0, 1};
            return true;
        case CameraDirection::back:
            out = {0, 0, -1};
            return true;
    }
    // Here out has not been touched, so callers must check the result before using it.
    return false;
}

// The pointer leads into successCamera itself: changes made through it stay in the entry, and
// resizing the vector invalidates it.
SuccessCamera* WinCamera::ForLevel(int levelId) {
    if (levelId < 0 || static_cast<std::size_t>(levelId) >= successCamera.size()) return nullptr;
    return &successCamera[static_cast<std::size_t>(levelId)];
}

float WinCamera::WaitFor(int levelId) {
    SuccessCamera* shot = ForLevel(levelId);
    // A negative time would ask for the result before the win itself.
    return shot && shot->cameraWait > 0.0f ? shot->cameraWait : 0.0f;
}

// Without a game manager the answer is -1, which ForLevel turns into nullptr.
int WinCamera::LevelId() const {
    GameManager* manager = GameManager::Instance.Get();
    return manager ? manager->LevelID : -1;
}

void WinCamera::Start() {
    if (SuccessCamera* shot = ForLevel(LevelId())) {
        transform().SetPosition(shot->position);
        transform().SetRotation(shot->rotation);
    }
}

void WinCamera::Update() {
    SuccessCamera* shot = ForLevel(LevelId());
    if (!shot || count < 0 || static_cast<std::size_t>(count) >= shot->cameraNo.size()) return;
    CameraNo& move = shot->cameraNo[static_cast<std::size_t>(count)];
    glm::vec3 direction;
    if (!CameraDirectionVector(move.currentCameraDirection, direction)) return;
    const float dt = Time::deltaTime();
    // Travel comes before LookAt, so the camera aims from its new position.
    transform().Translate(direction * dt * move.value);
    // A move whose target is gone still travels; it just keeps its current heading.
    if (GameObject* target = move.Target.Get()) transform().LookAt(target->transform());
    // The stored speed itself is used up, so a move runs once: a value of 1 lasts about two
    // seconds at 0.5 per second and covers about one unit.
    if (move.value > 0.0f)
        move.value -= kSlowDown * dt;
    else if (static_cast<std::size_t>(count) < shot->cameraNo.size())
        ++count;
}

}  // namespace mf
