/*
 * Gives the scene's render components their behaviour. Describe binds member fields to the names
 * used for reading and writing them, while the enable, disable and destructor hooks keep a
 * component on the Registry list of its type. The lookups for the main camera, the sun and the
 * environment walk those lists for the current engine. A camera turns its transform and settings
 * into matrices, which the conversions between screen and world reuse. Particle systems advance in
 * Update; the minimap sets up a camera in Awake and steers it in LateUpdate.
 */
#include "platform/render/RenderComponents.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <mutex>
#include <unordered_map>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/render/Registry.h"

namespace mf {

void Material::Describe(Schema<Material>& s) {
    // These names are the JSON keys RecordCodec looks up, and a key it cannot find fails the read,
    // so renaming one breaks scenes that still use the old name.
    s.Field("color", &Material::color)
        .Field("texture", &Material::texture)
        .Field("emission", &Material::emission)
        .Field("unlit", &Material::unlit)
        .Field("tiling", &Material::tiling);
}

uint32_t RenderTargetId(const std::string& name) {
    if (name.empty()) return 0;
    static std::mutex mutex;
    static std::unordered_map<std::string, uint32_t> ids;
    // The map is shared by all callers, so the lookup and the insertion have to happen under one
    // lock.
    std::lock_guard lock(mutex);
    // The size is taken before the insertion, so the first name gets 1 and the second 2. For a
    // known name emplace inserts nothing and yields the existing entry. Entries are never erased,
    // otherwise size + 1 could hand out a number still in use.
    auto [it, added] = ids.emplace(name, static_cast<uint32_t>(ids.size() + 1));
    return it->second;
}

// ---------------------------------------------------------------------------------------------
// Camera
// ---------------------------------------------------------------------------------------------
void Camera::Describe(Schema<Camera>& s) {
    s.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("rect", &Camera::rect)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("targetSize", &Camera::targetSize)
        .Field("drawMarkers", &Camera::drawMarkers)
        .Field("redrawEvery", &Camera::redrawEvery);
}

uint64_t Camera::NewSerial() {
    static std::atomic<uint64_t> made{0};
    // Incrementing before returning makes the first serial 1, which leaves 0 free to mean no
    // camera.
    return ++made;
}

void Camera::OnEnable() { Registry<Camera>::Add(this); }
void Camera::OnDisable() { Registry<Camera>::Remove(this); }
// Covers a camera destroyed while still listed, which would leave a dangling pointer in the
// registry. Removing one that is already gone does nothing.
Camera::~Camera() { Registry<Camera>::Remove(this); }

Camera* Camera::main() {
    Camera* found = nullptr;
    Registry<Camera>::ForEach(Engine::Current(), [&](Camera& c) {
        // ForEach cannot be stopped early, so the test on found is what keeps the first match
        // rather than the last.
        if (!found && c.isActiveAndEnabled() && c.gameObject().CompareTag("MainCamera")) found = &c;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    Registry<Camera>::ForEach(Engine::Current(), [&](Camera& c) {
        if (c.isActiveAndEnabled()) out.push_back(&c);
    });
    // The sort must be stable: the list arrives in enabling order, and that order decides between
    // cameras of equal depth.
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

glm::mat4 Camera::viewMatrix() const {
    // Our world looks along +Z; GL's eye space looks along -Z, hence the mirror.
    const Transform& t = transform();
    // Only position and rotation go in, so scaling the camera's object does not distort the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The mirror is applied after the inverse, in eye space. For an unrotated camera at the
    // origin, a point at (0, 0, 5) becomes (0, 0, -5), which is in front for GL.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspectRatio) const {
    // Field values may come straight from a scene, so both planes are forced into a usable order:
    // near stays positive and far lies at least 0.01 beyond it. Equal planes would divide by zero
    // in the projection.
    const float nearPlane = std::max(nearClipPlane, 1e-3f);
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-2f);
    if (orthographic) {
        // The size is half the height, so size 5 at aspect 2 shows 20 by 10 world units.
        const float h = std::max(orthographicSize, 1e-3f), w = h * aspectRatio;
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspectRatio, nearPlane,
                            farPlane);
}

float Camera::aspect() const {
    // Render targets are square, so the screen's shape and the viewport fractions do not matter
    // here.
    if (!targetTexture.empty()) return 1.0f;
    Engine* engine = gameObject().OwnerEngine();
    const ScreenInfo screen = engine ? engine->screen() : ScreenInfo{};
    const float w = screen.width * std::max(rect.z, 1e-3f), h = screen.height * std::max(rect.w, 1e-3f);
    // A screen without height yields 1 instead of a division by zero.
    return h > 0 ? w / h : 1.0f;
}

// Projects to clip space, divides by w, then maps -1..1 onto the camera's viewport and flips y to
// a top-left origin. A negative z in the result means the point is behind the camera; test it
// before using x and y, which a perspective camera mirrors for such points.
glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    Engine* engine = gameObject().OwnerEngine();
    const ScreenInfo screen = engine ? engine->screen() : ScreenInfo{};
    const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(aspect()) * eye;
    // In perspective, w is the distance in front of the camera, so it vanishes for points level
    // with the camera, where no screen position exists. An orthographic w is 1 and never gets
    // here.
    if (std::fabs(clip.w) < 1e-6f) return {0, 0, -eye.z};
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const float vx = rect.x * screen.width, vy = rect.y * screen.height;
    const float vw = rect.z * screen.width, vh = rect.w * screen.height;
    const float x = vx + (ndc.x * 0.5f + 0.5f) * vw;
    const float yFromBottom = vy + (ndc.y * 0.5f + 0.5f) * vh;
    // The viewport is measured from the bottom and the result from the top. With a full viewport
    // 1080 pixels high, ndc.y = 1 gives yFromBottom 1080 and so y = 0.
    return {x, screen.height - yFromBottom, -eye.z};
}

// Reverses WorldToScreenPoint: the pixel becomes normalized coordinates, which are unprojected at
// both ends of the depth range. The ray starts on the near plane, not at the camera's position, so
// orthographic cameras get parallel rays with separate origins.
Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    Engine* engine = gameObject().OwnerEngine();
    const ScreenInfo screen = engine ? engine->screen() : ScreenInfo{};
    // At least one pixel each way, since both are divisors below.
    const float vw = std::max(rect.z * screen.width, 1.0f), vh = std::max(rect.w * screen.height, 1.0f);
    // With a full viewport 1920 pixels wide, pixel.x = 1440 gives 0.75 * 2 - 1 = 0.5.
    const float nx = (pixel.x - rect.x * screen.width) / vw * 2.0f - 1.0f;
    const float ny = ((screen.height - pixel.y) - rect.y * screen.height) / vh * 2.0f - 1.0f;
    const glm::mat4 inv = glm::inverse(projectionMatrix(aspect()) * viewMatrix());
    glm::vec4 a = inv * glm::vec4(nx, ny, -1, 1), b = inv * glm::vec4(nx, ny, 1, 1);
    // The inverse projection leaves homogeneous points; both need dividing by their own w before
    // they can be subtracted.
    a /= a.w;
    b /= b.w;
    return {glm::vec3(a), glm::normalize(glm::vec3(b - a))};
}

// ---------------------------------------------------------------------------------------------
// Mesh renderers, the sun and the environment
// ---------------------------------------------------------------------------------------------
void MeshRenderer::Describe(Schema<MeshRenderer>& s) {
    // The found member is left out because it is a lookup cache, not scene data.
    s.Field("mesh", &MeshRenderer::mesh)
        .Field("materials", &MeshRenderer::materials)
        .Field("castShadows", &MeshRenderer::castShadows);
}

// The reference points into the materials list, so it must not be kept across changes that resize
// the list.
Material& MeshRenderer::material() {
    if (materials.empty()) materials.emplace_back();
    return materials.front();
}
// Going through material() makes an entry when the list is empty and leaves any further materials
// as they are.
void MeshRenderer::SetMaterial(const Material& m) { material() = m; }
void MeshRenderer::OnEnable() { Registry<MeshRenderer>::Add(this); }
void MeshRenderer::OnDisable() { Registry<MeshRenderer>::Remove(this); }
MeshRenderer::~MeshRenderer() { Registry<MeshRenderer>::Remove(this); }

void Light::Describe(Schema<Light>& s) {
    s.Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowDistance", &Light::shadowDistance);
}
Light* Light::sun() {
    Light* found = nullptr;
    Registry<Light>::ForEach(Engine::Current(), [&](Light& l) {
        // With several lights enabled, the one enabled first counts as the sun.
        if (!found && l.isActiveAndEnabled()) found = &l;
    });
    return found;
}
void Light::OnEnable() { Registry<Light>::Add(this); }
void Light::OnDisable() { Registry<Light>::Remove(this); }
Light::~Light() { Registry<Light>::Remove(this); }

void Environment::Describe(Schema<Environment>& s) {
    s.Field("skyTop", &Environment::skyTop)
        .Field("skyHorizon", &Environment::skyHorizon)
        .Field("ambientSky", &Environment::ambientSky)
        .Field("ambientGround", &Environment::ambientGround)
        .Field("ambientIntensity", &Environment::ambientIntensity)
        .Field("fog", &Environment::fog)
        .Field("fogColor", &Environment::fogColor)
        .Field("fogStart", &Environment::fogStart)
        .Field("fogEnd", &Environment::fogEnd);
}
Environment* Environment::current() {
    Environment* found = nullptr;
    Registry<Environment>::ForEach(Engine::Current(), [&](Environment& e) {
        // As with the sun, the environment enabled first wins until it is disabled.
        if (!found && e.isActiveAndEnabled()) found = &e;
    });
    return found;
}
void Environment::OnEnable() { Registry<Environment>::Add(this); }
void Environment::OnDisable() { Registry<Environment>::Remove(this); }
Environment::~Environment() { Registry<Environment>::Remove(this); }

// ---------------------------------------------------------------------------------------------
// Particle systems
// ---------------------------------------------------------------------------------------------
void ParticleSystem::Describe(Schema<ParticleSystem>& s) {
    // Only settings are described. Living particles, the cycle time and the playing state are not,
    // so they are not part of a written scene.
    s.Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("loop", &ParticleSystem::loop)
        .Field("duration", &ParticleSystem::duration)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("spread", &ParticleSystem::spread)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .Operation("Play", &ParticleSystem::Play)
        .Operation("Stop", &ParticleSystem::Stop)
        .Operation("Clear", &ParticleSystem::Clear);
}

// Seeds below 1 all become 1. Equal seeds start equal random sequences.
void ParticleSystem::Awake() { rng_.seed(static_cast<unsigned>(std::max(seed, 1))); }

void ParticleSystem::OnEnable() {
    Registry<ParticleSystem>::Add(this);
    // Runs on every enable, not just the first, so switching an object off and on restarts its
    // effect.
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Switching the object off ends the effect at once, as the game expects of its effects.
    Registry<ParticleSystem>::Remove(this);
    playing_ = false;
    particles_.clear();
}
ParticleSystem::~ParticleSystem() { Registry<ParticleSystem>::Remove(this); }

// Restarts the cycle and drops any owed fraction of a particle, but keeps the living particles.
// The burst goes out immediately, at the object's current place.
void ParticleSystem::Play() {
    playing_ = true;
    cycleTime_ = 0.0f;
    emitDebt_ = 0.0f;
    if (burstCount > 0) Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }

// Adds up to count particles in world space; once emitted they no longer follow the object. It
// works whether or not the system is playing, and whatever exceeds maxParticles is dropped, not
// queued.
void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rotation = t.rotation();
    const float cone = glm::radians(std::clamp(spread, 0.0f, 180.0f));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < std::max(maxParticles, 0); ++i) {
        // Uniform over the cone's cap around +Y.
        const float cosTheta = 1.0f - unit(rng_) * (1.0f - std::cos(cone));
        // Rounding could push the difference slightly below zero, and the root would then be NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = unit(rng_) * 6.2831853f;
        const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
        // Lifetimes vary by 20 percent either way: 1.5 seconds becomes 1.2 to 1.8. The lower bound
        // keeps the lifetime above zero.
        const float life = std::max(startLifetime * (0.8f + 0.4f * unit(rng_)), 0.01f);
        particles_.push_back({origin, rotation * local * startSpeed, 0.0f, life});
    }
}

// Moves and ages the living particles first, then removes the expired ones, then emits. This order
// frees room under maxParticles before emission and leaves new particles at age 0 until the next
// step.
void ParticleSystem::Simulate(float dt) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    const glm::vec3 g(0.0f, -9.81f * gravity, 0.0f);
    for (Particle& p : particles_) {
        // Velocity is updated before position, so the new speed already counts in this step.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Comes after the ageing above, so particles left by Stop still move and expire.
    if (!playing_) return;
    cycleTime_ += dt;
    // The step that reaches the end of a single cycle emits nothing more.
    if (!loop && cycleTime_ >= duration) {
        playing_ = false;
        return;
    }
    if (loop && duration > 0.0f && cycleTime_ >= duration) {
        // The remainder is kept so cycles do not drift: duration 1 and time 1.25 go on from 0.25.
        // A step spanning several cycles still gives one burst.
        cycleTime_ = std::fmod(cycleTime_, duration);
        if (burstCount > 0) Emit(burstCount);
    }
    // Never more at once than the system may hold, whatever the rate says.
    emitDebt_ = std::min(emitDebt_ + std::max(rateOverTime, 0.0f) * dt,
                         static_cast<float>(std::max(maxParticles, 0)));
    // Only whole particles are emitted and the fraction is carried over. At rate 20 and dt 0.016
    // each step adds 0.32, so the fourth reaches 1.28, emits one and keeps 0.28. Without the
    // carry, short frames would never emit.
    const int count = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(count);
    Emit(count);
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// ---------------------------------------------------------------------------------------------
// Line renderers
// ---------------------------------------------------------------------------------------------
void LineRenderer::Describe(Schema<LineRenderer>& s) {
    s.Field("positions", &LineRenderer::positions)
        .Field("width", &LineRenderer::width)
        .Field("color", &LineRenderer::color)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop);
}
void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; growing keeps the points already there.
    positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}
void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    // An index outside the list is ignored and does not grow it, so call SetPositionCount first.
    if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}
glm::vec3 LineRenderer::GetPosition(int index) const {
    // Out of range gives the origin, which a caller cannot tell from a real point there.
    if (index < 0 || index >= positionCount()) return glm::vec3(0);
    return positions[static_cast<std::size_t>(index)];
}
std::vector<glm::vec3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<glm::vec3> out;
    out.reserve(positions.size());
    // Local points are transformed anew on each call, so the line follows its object.
    for (const glm::vec3& p : positions) out.push_back(transform().TransformPoint(p));
    return out;
}
void LineRenderer::OnEnable() { Registry<LineRenderer>::Add(this); }
void LineRenderer::OnDisable() { Registry<LineRenderer>::Remove(this); }
LineRenderer::~LineRenderer() { Registry<LineRenderer>::Remove(this); }

// ---------------------------------------------------------------------------------------------
// Minimap
// ---------------------------------------------------------------------------------------------
void MinimapController::Describe(Schema<MinimapController>& s) {
    s.Field("target", &MinimapController::target)
        .Field("height", &MinimapController::height)
        .Field("viewSize", &MinimapController::viewSize)
        .Field("rotateWithTarget", &MinimapController::rotateWithTarget)
        .Field("showOnScreen", &MinimapController::showOnScreen)
        .Field("corner", &MinimapController::corner)
        .Field("screenSize", &MinimapController::screenSize)
        .Field("margin", &MinimapController::margin)
        .Field("frameColor", &MinimapController::frameColor)
        .Field("redrawEvery", &MinimapController::redrawEvery);
}

void MinimapController::Awake() {
    Camera* camera = gameObject().GetComponent<Camera>();
    if (!camera) {
        camera = &gameObject().AddComponent<Camera>();
        // Only a camera made here gets this depth, which puts it ahead of cameras at the default
        // 0; one already on the object keeps its own.
        camera->depth = -10.0f;
    }
    camera->orthographic = true;
    camera->drawMarkers = true;
    camera->redrawEvery = redrawEvery;
    // A name set in the scene is kept. The name must be settled before the picture's number is
    // looked up from it below.
    if (camera->targetTexture.empty()) camera->targetTexture = "minimap:" + gameObject().name;
    picture_ = std::make_shared<UiImage>();
    picture_->width = picture_->height = camera->targetSize;
    picture_->renderTarget = RenderTargetId(camera->targetTexture);
}

// Empty until Awake has run.
std::shared_ptr<const UiImage> MinimapController::picture() const { return picture_; }

glm::vec4 MinimapController::ScreenRect(int screenWidth, int screenHeight) const {
    const float side = std::max(screenSize, 0.01f) * static_cast<float>(screenHeight);
    // Any value other than 1, 2 or 3 falls back to the top left.
    const bool right = corner == 1 || corner == 3, bottom = corner == 2 || corner == 3;
    // On a 1920 x 1080 screen with the defaults, side is 302.4, so the top right corner gives x =
    // 1920 - 16 - 302.4 = 1601.6 and y = 16.
    const float x = right ? static_cast<float>(screenWidth) - margin - side : margin;
    const float y = bottom ? static_cast<float>(screenHeight) - margin - side : margin;
    return {x, y, side, side};
}

void MinimapController::LateUpdate() {
    Camera* camera = gameObject().GetComponent<Camera>();
    // Set before the target is checked, so viewSize takes effect even with nothing to follow.
    if (camera) camera->orthographicSize = viewSize;
    GameObject* followed = target.Get();
    if (!followed) return;
    const Transform& t = followed->transform();
    transform().SetPosition(t.position() + glm::vec3(0, height, 0));
    const float yaw = rotateWithTarget ? t.eulerAngles().y : 0.0f;
    // A pitch of 90 degrees turns the camera's +Z straight down; yaw 0 keeps the map's orientation
    // fixed.
    transform().SetEulerAngles({90.0f, yaw, 0.0f});
}

void MinimapController::OnEnable() { Registry<MinimapController>::Add(this); }
void MinimapController::OnDisable() { Registry<MinimapController>::Remove(this); }
MinimapController::~MinimapController() { Registry<MinimapController>::Remove(this); }

void MinimapMarker::Describe(Schema<MinimapMarker>& s) {
    s.Field("active", &MinimapMarker::active)
        .Field("color", &MinimapMarker::color)
        .Field("size", &MinimapMarker::size)
        .Field("arrow", &MinimapMarker::arrow);
}
void MinimapMarker::OnEnable() { Registry<MinimapMarker>::Add(this); }
void MinimapMarker::OnDisable() { Registry<MinimapMarker>::Remove(this); }
MinimapMarker::~MinimapMarker() { Registry<MinimapMarker>::Remove(this); }

}  // namespace mf
