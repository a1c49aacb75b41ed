#pragma once
// What the scene tells the renderer: cameras, mesh renderers with their materials, the sun, the
// scene's sky, ambient light and fog, particle systems, line renderers and the minimap.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/UiDrawList.h"
#include "platform/render/RecordCodec.h"

namespace mf {

// How a mesh's surface looks. A renderer holds a list of them, one per part of its mesh.
struct Material {
    glm::vec4 color{1, 1, 1, 1};  // base colour; alpha below 1 draws see-through
    std::string texture;          // picture below the assets folder ("" for none)
    glm::vec3 emission{0, 0, 0};  // light of its own, added after lighting
    bool unlit = false;           // colour as it is, without sun or ambient
    glm::vec2 tiling{1, 1};       // texture repeats

    static void Describe(Schema<Material>& s);
    bool operator==(const Material&) const = default;
};
template <>
struct FieldCodec<Material> : RecordCodec<Material> {};

enum CameraClear : int { kClearSky = 0, kClearColor = 1, kClearDepth = 2, kClearNothing = 3 };

struct Ray {
    glm::vec3 origin{0};
    glm::vec3 direction{0, 0, 1};
};

// Looks along its object's +Z. Every enabled camera draws, the lowest depth first.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 400.0f;
    float depth = 0.0f;
    int clearFlags = kClearSky;
    glm::vec4 backgroundColor{0.32f, 0.45f, 0.6f, 1.0f};
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    glm::vec4 rect{0, 0, 1, 1};     // viewport: x, y (from the bottom left), width, height as fractions
    std::string targetTexture;      // draws into this render target instead of the screen
    int targetSize = 256;           // pixels of a square render target
    bool drawMarkers = false;       // minimap markers show in this camera
    int redrawEvery = 1;            // a render target's camera draws it every this many frames

    static void Describe(Schema<Camera>& s);
    // Unique to this camera in the process (never 0), unlike its address, which a later camera may reuse.
    uint64_t serial() const { return serial_; }
    // The enabled camera tagged "MainCamera" of the current engine (the first enabled), or nullptr.
    static Camera* main();
    // Enabled cameras of the current engine, lowest depth first (ties: the earlier enabled first).
    static std::vector<Camera*> allCameras();

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix(float aspect) const;
    // The aspect of what this camera draws into.
    float aspect() const;
    // Screen pixels with (0, 0) at the top left; z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(const glm::vec2& pixel) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    uint64_t serial_ = NewSerial();
    static uint64_t NewSerial();
};

// Draws a mesh with its materials. mesh names a built-in shape ("box", "sphere", "capsule",
// "cylinder", "cone", "plane", "roundedBox", "quad") or a mesh file below the assets (".obj").
struct GpuMesh;

class MeshRenderer : public Component {
public:
    std::string mesh = "box";
    std::vector<Material> materials{Material{}};
    bool castShadows = true;

    // What the renderer last found for this renderer's mesh (kept by CollectItems): looked up
    // again when the mesh's name or the renderer's assets change.
    struct Found {
        uint64_t assets = 0;  // GpuAssets::serial(); 0 nothing found yet
        std::string name;
        const GpuMesh* mesh = nullptr;
        bool castDone = false;  // whether skinned below is known
        bool skinned = false;   // this is a SkinnedMeshRenderer
    };
    Found found;

    static void Describe(Schema<MeshRenderer>& s);
    // The first material (made when the list is empty).
    Material& material();
    // Replaces the first material.
    void SetMaterial(const Material& m);

    void OnEnable() override;
    void OnDisable() override;
    ~MeshRenderer() override;
};

// The sun: shines along its object's +Z.
class Light : public Component {
public:
    glm::vec3 color{1.0f, 0.95f, 0.85f};
    float intensity = 1.0f;
    bool shadows = true;
    float shadowDistance = 30.0f;  // the shadowed area's radius around the main camera's view

    static void Describe(Schema<Light>& s);
    static Light* sun();
    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

// The scene's sky, hemisphere ambient light and distance fog.
class Environment : public Component {
public:
    glm::vec3 skyTop{0.36f, 0.58f, 0.86f};
    glm::vec3 skyHorizon{0.82f, 0.89f, 0.93f};
    glm::vec3 ambientSky{0.62f, 0.7f, 0.8f};
    glm::vec3 ambientGround{0.42f, 0.37f, 0.32f};
    float ambientIntensity = 0.55f;
    bool fog = true;
    glm::vec3 fogColor{0.82f, 0.89f, 0.93f};
    float fogStart = 25.0f;
    float fogEnd = 90.0f;

    static void Describe(Schema<Environment>& s);
    static Environment* current();
    void OnEnable() override;
    void OnDisable() override;
    ~Environment() override;
};

// Emits while its object is active: a burst when it starts and a steady rate after it.
// Particles leave along the object's +Y within a cone.
class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool loop = true;
    float duration = 1.0f;  // seconds of emission of one cycle
    float rateOverTime = 20.0f;
    int burstCount = 0;
    float startLifetime = 1.5f;
    float startSpeed = 2.0f;
    float startSize = 0.2f;
    float endSize = 0.05f;
    glm::vec4 startColor{1, 1, 1, 1};
    glm::vec4 endColor{1, 1, 1, 0};
    float gravity = 0.0f;  // times 9.81 downward
    float spread = 25.0f;  // cone half angle, degrees
    int maxParticles = 300;
    int seed = 1;

    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
        float lifetime;
    };

    static void Describe(Schema<ParticleSystem>& s);
    void Play();
    void Stop();  // stops emitting; the living particles fade out
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the particles by dt scaled seconds (Update does this each frame).
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    ~ParticleSystem() override;

private:
    std::vector<Particle> particles_;
    std::minstd_rand rng_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitDebt_ = 0.0f;
};

// A ribbon through its positions, turned to face the camera.
class LineRenderer : public Component {
public:
    std::vector<glm::vec3> positions;
    float width = 0.1f;
    glm::vec4 color{1, 1, 1, 1};
    bool useWorldSpace = true;
    bool loop = false;

    static void Describe(Schema<LineRenderer>& s);
    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<glm::vec3>& points) { positions = points; }
    // The positions in world space.
    std::vector<glm::vec3> WorldPositions() const;

    void OnEnable() override;
    void OnDisable() override;
    ~LineRenderer() override;
};

// The minimap: keeps its camera above the target, looking down, drawing into a render target
// that shows in a corner of the screen (or wherever the interface puts picture()).
class MinimapController : public Component {
public:
    Ref<GameObject> target;
    float height = 40.0f;
    float viewSize = 12.0f;  // half the mapped area's side, world units
    bool rotateWithTarget = false;
    bool showOnScreen = true;
    int corner = 1;            // 0 top left, 1 top right, 2 bottom left, 3 bottom right
    float screenSize = 0.28f;  // side of the on-screen map as a fraction of the screen height
    float margin = 16.0f;      // pixels
    glm::vec4 frameColor{1, 1, 1, 0.9f};
    // The map's picture is drawn every this many frames (its camera follows the target every
    // frame; in between the last picture stays on screen).
    int redrawEvery = 2;

    static void Describe(Schema<MinimapController>& s);
    // Follows a new target from the next frame on.
    void SetTarget(Ref<GameObject> t) { target = t; }
    // The map's picture for the interface toolkit (a render target the renderer fills).
    std::shared_ptr<const UiImage> picture() const;
    // The on-screen rectangle (top-left origin, pixels) for the given screen size.
    glm::vec4 ScreenRect(int screenWidth, int screenHeight) const;

    void Awake() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    ~MinimapController() override;

private:
    std::shared_ptr<UiImage> picture_;
};

// A dot on the minimap at its object's position while active is set.
class MinimapMarker : public Component {
public:
    bool active = true;
    glm::vec4 color{1.0f, 0.85f, 0.1f, 1.0f};
    float size = 1.0f;   // world units across
    bool arrow = false;  // drawn as an arrow pointing along the object's heading

    static void Describe(Schema<MinimapMarker>& s);
    void SetActive(bool on) { active = on; }
    void OnEnable() override;
    void OnDisable() override;
    ~MinimapMarker() override;
};

// The render target number a name stands for (stable for the process; 0 for "").
uint32_t RenderTargetId(const std::string& name);

}  // namespace mf
