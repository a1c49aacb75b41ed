/*
 * Builds a tiled navmesh from the scene's walkable colliders with Recast and moves agents over it
 * with Detour's crowd. Build runs when a scene is loaded; before that, agents, obstacles and
 * destinations are only recorded, to be taken up by the new crowd. On each step Animate copies
 * changes from the components into the crowd, updates it and writes the results back to the
 * transforms. Slots in Impl tie a component to its crowd index, where -1 means not in the crowd.
 * After Build, mesh, query and crowd are either all present or all gone.
 */
#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <sstream>
#include <thread>
#include <unordered_map>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace mf {
namespace {

// Set on walkable polygons by BuildTile and demanded by the query filter; a polygon without it
// does not exist for the queries here.
constexpr unsigned short kWalkFlag = 1;
// The longest path in polygons. One that is cut off here ends short of its goal, and the callers
// treat it like a goal out of reach.
constexpr int kMaxPath = 512;
// An agent has arrived once it is this close to its stopping point (on the ground plane).
constexpr float kArriveSlack = 0.02f;
// A resting agent given the same destination again walks only if it was pushed this far off.
constexpr float kRestartSlack = 0.3f;
// Destinations closer than this are the same destination.
constexpr float kSameDestination = 1e-3f;

std::string Text(const glm::vec3& v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}

// Detour's objects come from its own allocator, so they need its free functions instead of delete.
struct NavMeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};
struct CrowdDeleter {
    void operator()(dtCrowd* c) const { dtFreeCrowd(c); }
};

// The settings last handed to the crowd, compared with the component's fields to notice edits by
// game code. Braking and stopping distance are not part of it, because StepParams works them into
// the speed on each step.
struct AgentKey {
    float speed, acceleration, radius, height;
    bool operator==(const AgentKey&) const = default;
};

// Held by unique_ptr so that its address stays put while the list grows: agentOf and the crowd's
// userData point to it. hasTarget stays true after arrival, so that SetDestination can recognise a
// repeated destination and RemainingDistance still has something to measure.
struct AgentSlot {
    NavMeshAgent* agent = nullptr;
    int idx = -1;  // in the crowd, -1 while off the mesh
    // With all bits set this differs from the version of a transform in normal use, so a new slot
    // counts as moved.
    uint64_t version = ~uint64_t(0);
    AgentKey applied{};
    bool warnedOff = false;
    bool stopped = false;
    bool arrived = false;
    bool hasTarget = false;
    bool partial = false;  // heading for the nearest reachable point, not the destination
    // The polygon and point on the mesh that are really headed for, which can differ from the
    // agent's destination_. They are kept so that Warp and Animate can request the same target
    // again without planning.
    dtPolyRef targetRef = 0;
    float target[3] = {0, 0, 0};
};

struct ObstacleSlot {
    NavMeshObstacle* obstacle = nullptr;
    int idx = -1;
    uint64_t version = ~uint64_t(0);
    float radius = 0;
    // The place on the mesh where the obstacle was put; Animate restores it after each crowd
    // update.
    float pos[3] = {0, 0, 0};
};

// An inactive object cuts off its whole subtree. An object with a Rigidbody contributes none of
// its own colliders, but its children are still visited, and each is judged by its own components.
void Collect(GameObject& o, std::vector<Collider*>& out) {
    if (!o.activeInHierarchy()) return;
    if (!o.GetComponent<Rigidbody>())
        for (auto& c : o.Components())
            if (auto* col = dynamic_cast<Collider*>(c.get());
                col && col->walkable && !col->isTrigger && col->enabled())
                out.push_back(col);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) Collect(o.Child(i), out);
}

}  // namespace

struct NavigationWorld::Impl {
    // Members are destroyed in reverse order, so the crowd and the query go before the mesh they
    // point into. Build and BeforeSceneUnload reset them in that order too.
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::unique_ptr<dtCrowd, CrowdDeleter> crowd;
    dtQueryFilter filter;
    std::vector<std::unique_ptr<AgentSlot>> agents;
    std::unordered_map<const NavMeshAgent*, AgentSlot*> agentOf;
    std::vector<std::unique_ptr<ObstacleSlot>> obstacles;
    std::unordered_map<const NavMeshObstacle*, ObstacleSlot*> obstacleOf;
    std::size_t polygons = 0;

    AgentSlot* Find(const NavMeshAgent& a) const {
        auto it = agentOf.find(&a);
        return it == agentOf.end() ? nullptr : it->second;
    }
    // Null for a missing slot, an index of -1 or no crowd, so callers need a single test for an
    // agent that is not simulated.
    const dtCrowdAgent* Crowd(const AgentSlot* s) const {
        return s && s->idx >= 0 && crowd ? crowd->getAgent(s->idx) : nullptr;
    }
    // The extents are half the size of the search box. findNearestPoly also reports success when
    // the box holds no polygon and leaves ref at 0, hence the second test.
    bool Nearest(const glm::vec3& p, const float* extents, dtPolyRef& ref, float* out) const {
        ref = 0;
        if (!query) return false;
        const float at[3] = {p.x, p.y, p.z};
        return dtStatusSucceed(query->findNearestPoly(at, extents, &filter, &ref, out)) && ref != 0;
    }
};

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>()) {
    impl_->filter.setIncludeFlags(kWalkFlag);
    impl_->filter.setExcludeFlags(0);
}

// Components can outlive this service. With world_ cleared they fall back to their unregistered
// answers instead of calling a destroyed object.
NavigationWorld::~NavigationWorld() {
    for (auto& a : impl_->agents) a->agent->world_ = nullptr;
    for (auto& o : impl_->obstacles) o->obstacle->world_ = nullptr;
}

NavigationWorld& Navigation::Of(Engine& engine) { return engine.OwnedService<NavigationWorld>(); }
NavigationWorld* Navigation::Find(const Engine& engine) { return engine.FindOwnedService<NavigationWorld>(); }

bool NavigationWorld::HasNavMesh() const { return impl_->mesh != nullptr; }
std::size_t NavigationWorld::PolygonCount() const { return impl_->polygons; }

// ---------------------------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------------------------
namespace {

// Settings too small for the crowd are raised to a minimum. The ranges grow with the radius: at
// the default 0.5 an agent minds neighbours within 6 m and looks for shortcuts over 15 m.
// Avoidance type 0 is the parameter set that Build adjusts.
dtCrowdAgentParams ParamsOf(const NavMeshAgent& a, void* user) {
    dtCrowdAgentParams p{};
    p.radius = std::max(a.radius, 0.05f);
    p.height = std::max(a.height, 0.1f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(a.speed, 0.0f);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    p.obstacleAvoidanceType = 0;
    p.separationWeight = 2.0f;
    p.queryFilterType = 0;
    p.userData = user;
    return p;
}

AgentKey KeyOf(const NavMeshAgent& a) { return {a.speed, a.acceleration, a.radius, a.height}; }

// One tile of the navmesh, built on a worker thread.
struct TileBuild {
    // Allocated by Detour and owned by Build until the mesh takes it over. It stays null for a
    // tile with nothing to walk on, which is not an error.
    unsigned char* data = nullptr;
    int size = 0;
    int polygons = 0;
    std::string error;  // the stage that failed
};

constexpr int kTileCells = 48;

// Runs Recast's stages for the tile at (tx, tz). It works on its own copy of cfg and only reads
// the shared vectors, so several calls can run at once. An empty result without an error means a
// tile without floor; error names the stage that failed, and Build then gives up the whole mesh.
TileBuild BuildTile(rcConfig cfg, const NavMeshSettings& s, const std::vector<glm::vec3>& verts,
                    const std::vector<int>& tris, const float* bmin, const float* bmax, int tx, int tz,
                    float tileWorld) {
    TileBuild out;
    rcContext ctx(false);
    // The box is widened by the border on both sides, so that walls and floor just outside the
    // tile are taken into account at its edge. With cells of 0.2 m and a border of 5 it begins 1 m
    // before the tile itself.
    cfg.bmin[0] = bmin[0] + tx * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmin[1] = bmin[1];
    cfg.bmin[2] = bmin[2] + tz * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = bmin[0] + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmax[1] = bmax[1];
    cfg.bmax[2] = bmin[2] + (tz + 1) * tileWorld + cfg.borderSize * cfg.cs;
    // Only the triangles that reach this tile (with its border).
    std::vector<int> mine;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const glm::vec3 &a = verts[tris[t]], &b = verts[tris[t + 1]], &c = verts[tris[t + 2]];
        // Compared by bounding box in x and z, so a long slanted triangle may be kept without
        // touching the tile; it costs a little time and leaves no voxels.
        if (std::max({a.x, b.x, c.x}) < cfg.bmin[0] || std::min({a.x, b.x, c.x}) > cfg.bmax[0] ||
            std::max({a.z, b.z, c.z}) < cfg.bmin[2] || std::min({a.z, b.z, c.z}) > cfg.bmax[2])
            continue;
        mine.insert(mine.end(), {tris[t], tris[t + 1], tris[t + 2]});
    }
    if (mine.empty()) return out;
    const float* v = &verts[0].x;
    const int nv = static_cast<int>(verts.size());
    const int nt = static_cast<int>(mine.size() / 3);
    auto fail = [&](const char* stage) {
        out.error = stage;
        return std::move(out);
    };
    std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> solid(rcAllocHeightfield(), rcFreeHeightField);
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("making the height field");
    // Areas start at 0, which is not walkable; the next call marks the triangles that are within
    // the slope limit.
    std::vector<unsigned char> areas(nt, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, v, nv, mine.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, v, nv, mine.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return fail("rasterizing the level");
    // The order counts: low steps within climbing reach are first made walkable, and then spans at
    // ledges and spans without enough head room are taken out again.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(rcAllocCompactHeightfield(),
                                                                               rcFreeCompactHeightfield);
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting the height field");
    // The compact form replaces it. Freeing it early matters because many tiles can be in memory
    // at the same time.
    solid.reset();
    // Pulls the walkable area in by the agent's radius, so that its centre can follow the edge of
    // the mesh without its body entering a wall.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("keeping clear of walls");
    // Monotone regions: the fastest partition, and our levels are mostly open rooms.
    if (!rcBuildRegionsMonotone(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("building regions");
    std::unique_ptr<rcContourSet, void (*)(rcContourSet*)> cset(rcAllocContourSet(), rcFreeContourSet);
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("tracing contours");
    // Nothing is left to walk on after the erosion, which is a valid empty tile.
    if (cset->nconts == 0) return out;
    std::unique_ptr<rcPolyMesh, void (*)(rcPolyMesh*)> pmesh(rcAllocPolyMesh(), rcFreePolyMesh);
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return fail("building polygons");
    std::unique_ptr<rcPolyMeshDetail, void (*)(rcPolyMeshDetail*)> dmesh(rcAllocPolyMeshDetail(),
                                                                         rcFreePolyMeshDetail);
    if (!dmesh ||
        !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("building the height detail");
    if (pmesh->npolys == 0) return out;
    // Recast leaves the flags at 0, and the query filter would pass over such polygons.
    for (int i = 0; i < pmesh->npolys; ++i)
        if (pmesh->areas[i] == RC_WALKABLE_AREA) pmesh->flags[i] = kWalkFlag;
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // These three are in world units, while their counterparts in cfg are counted in voxels.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = tz;
    params.tileLayer = 0;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree spares nearest-polygon searches from testing the polygons of a tile one by one.
    params.buildBvTree = true;
    if (!dtCreateNavMeshData(&params, &out.data, &out.size)) return fail("packing the navmesh");
    out.polygons = pmesh->npolys;
    return out;
}

}  // namespace

// Returns false, with no mesh in place, when there is nothing to walk on or a stage fails; the
// previous mesh is already gone by then. Agents and obstacles keep their slots through this, so a
// later Build can take them up.
bool NavigationWorld::Build() {
    Impl& im = *impl_;
    // The indices belong to the old crowd and mean nothing without it.
    for (auto& a : im.agents) a->idx = -1;
    for (auto& o : im.obstacles) o->idx = -1;
    im.crowd.reset();
    im.query.reset();
    im.mesh.reset();
    im.polygons = 0;

    std::vector<Collider*> colliders;
    for (auto& root : engine_.Roots()) Collect(*root, colliders);
    std::vector<glm::vec3> verts;
    std::vector<int> tris;
    for (Collider* c : colliders) c->AppendTriangles(verts, tris);
    // Undersides are never walked on, and the solid above them already bounds the head room
    // (less one voxel of thickness), so they are left out: this halves the work for a floor slab.
    std::size_t kept = 0;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const glm::vec3 &a = verts[tris[t]], &b = verts[tris[t + 1]], &c = verts[tris[t + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        // Drops triangles that face down by more than about 45 degrees, where the y part of the
        // unit normal is below -0.7. The list is compacted in place: kept never gets ahead of t,
        // so no unread index is overwritten. A triangle without area has a zero normal and is
        // kept.
        if (n.y < -0.7f * glm::length(n)) continue;
        tris[kept++] = tris[t];
        tris[kept++] = tris[t + 1];
        tris[kept++] = tris[t + 2];
    }
    tris.resize(kept);
    if (tris.empty()) {
        // A menu needs no navmesh; a scene with agents that cannot walk is a fault of the scene.
        if (!im.agents.empty())
            LogWarning("scene \"" + engine_.SceneName() +
                       "\" has no walkable colliders; there is no navmesh");
        return false;
    }
    const NavMeshSettings& s = settings;
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Each value is rounded to the stricter side: height and radius up, climb down. A radius of
    // 0.5 m in cells of 0.2 m, for example, becomes 3 cells, so agents keep 0.6 m from walls and
    // not 0.4 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Both are counted in cells: isolated regions under 64 are dropped, and regions under 400 are
    // merged into a neighbour where that is possible.
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    // Both follow the voxel size: heights are sampled every 6 cells, with an allowed error of one
    // voxel's height.
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    // Tiles a few metres wide, built side by side on every core: a whole level in a few
    // milliseconds, and each tile only rasterises the triangles that reach it.
    cfg.tileSize = kTileCells;
    // It has to be wider than the erosion, or each tile's edge would be eaten away like a wall and
    // leave gaps between neighbouring tiles.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    float bmin[3], bmax[3];
    rcCalcBounds(&verts[0].x, static_cast<int>(verts.size()), bmin, bmax);
    bmax[1] += s.agentHeight;  // room above the highest floor for an agent to stand
    int gridW = 0, gridH = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &gridW, &gridH);
    // Rounded up so that a remainder gets a tile of its own: 100 cells give (100 + 47) / 48 = 3
    // tiles.
    const int tilesX = (gridW + kTileCells - 1) / kTileCells;
    const int tilesZ = (gridH + kTileCells - 1) / kTileCells;
    const float tileWorld = kTileCells * cfg.cs;

    std::vector<TileBuild> tiles(static_cast<std::size_t>(tilesX * tilesZ));
    std::atomic<int> next{0};
    // Each thread takes the next index from the atomic counter, so a tile is built once and its
    // element of tiles is written by one thread, without a lock. Indices run row by row: with 3
    // tiles across, index 7 is tx 1 and tz 2.
    auto worker = [&] {
        for (int i = next++; i < tilesX * tilesZ; i = next++)
            tiles[i] = BuildTile(cfg, s, verts, tris, bmin, bmax, i % tilesX, i / tilesX, tileWorld);
    };
    // hardware_concurrency may return 0, which the clamp turns into 1, and threads beyond the
    // number of tiles would find no work. The calling thread counts as one, so the pool loop
    // starts from 1.
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, tilesX * tilesZ);
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    // The threads use local variables of this function, so they must have ended before tiles is
    // read or the function returns.
    for (auto& t : pool) t.join();

    for (auto& tile : tiles) {
        if (!tile.error.empty()) {
            // No tile has been handed to the mesh yet, so the data of all of them is still freed
            // here.
            for (auto& other : tiles) dtFree(other.data);
            LogWarning(std::string("navmesh of scene \"") + engine_.SceneName() + "\" failed while " +
                       tile.error);
            return false;
        }
    }
    dtNavMeshParams meshParams{};
    // The same corner from which BuildTile laid out its tiles, so tile coordinates and world
    // positions agree.
    rcVcopy(meshParams.orig, bmin);
    meshParams.tileWidth = tileWorld;
    meshParams.tileHeight = tileWorld;
    meshParams.maxTiles = tilesX * tilesZ;
    // The room for polygons in a single tile, 4096.
    meshParams.maxPolys = 1 << 12;
    im.mesh.reset(dtAllocNavMesh());
    if (!im.mesh || dtStatusFailed(im.mesh->init(&meshParams))) {
        for (auto& tile : tiles) dtFree(tile.data);
        im.mesh.reset();
        LogWarning("navmesh of scene \"" + engine_.SceneName() + "\" failed while loading the navmesh");
        return false;
    }
    std::size_t polygons = 0;
    for (auto& tile : tiles) {
        if (!tile.data) continue;
        // DT_TILE_FREE_DATA passes the data to the mesh, but only on success. A refused tile is
        // freed here and left out, and the rest of the mesh is still used.
        if (dtStatusFailed(im.mesh->addTile(tile.data, tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(tile.data);
            continue;
        }
        polygons += static_cast<std::size_t>(tile.polygons);
    }
    if (polygons == 0) {
        im.mesh.reset();
        LogWarning("scene \"" + engine_.SceneName() + "\": the walkable colliders leave no room to walk");
        return false;
    }
    auto fail = [&](const char* stage) {
        LogWarning(std::string("navmesh of scene \"") + engine_.SceneName() + "\" failed while " + stage);
        return false;
    };
    im.query.reset(dtAllocNavMeshQuery());
    im.crowd.reset(dtAllocCrowd());
    // 2048 is the number of search nodes the query may use; a search that needs more ends with a
    // partial path.
    if (!im.query || dtStatusFailed(im.query->init(im.mesh.get(), 2048)) || !im.crowd ||
        !im.crowd->init(s.maxAgents, s.maxAgentRadius, im.mesh.get())) {
        im.crowd.reset();
        im.query.reset();
        im.mesh.reset();
        return fail("starting the crowd");
    }
    // Cheaper sampling than Detour's default: plenty for pupils crossing a hall.
    dtObstacleAvoidanceParams avoid = *im.crowd->getObstacleAvoidanceParams(0);
    // Set 0 is the one that ParamsOf selects. The fields not assigned here keep Detour's values,
    // since avoid began as a copy.
    avoid.velBias = 0.5f;
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    im.crowd->setObstacleAvoidanceParams(0, &avoid);
    im.polygons = polygons;

    for (auto& a : im.agents) {
        a->warnedOff = false;
        // Paths of the old mesh mean nothing on this one.
        a->hasTarget = false;
        a->arrived = false;
        // Warp comes first because SetDestination needs a crowd index. With hasTarget cleared,
        // SetDestination plans afresh although the destination is the same as before.
        Warp(*a->agent, a->agent->transform().position());
        if (a->agent->hasDestination_) SetDestination(*a->agent, a->agent->destination_);
    }
    for (auto& o : im.obstacles) {
        o->version = ~uint64_t(0);  // placed on the next advance
    }
    return true;
}

void NavigationWorld::SceneLoaded() { Build(); }

void NavigationWorld::BeforeSceneUnload() {
    // The slots stay, as the components take themselves off the lists when they are disabled. With
    // an index of -1 that removal does not touch the crowd.
    for (auto& a : impl_->agents) a->idx = -1;
    for (auto& o : impl_->obstacles) o->idx = -1;
    impl_->crowd.reset();
    impl_->query.reset();
    impl_->mesh.reset();
    impl_->polygons = 0;
}

// ---------------------------------------------------------------------------------------------
// Queries
// ---------------------------------------------------------------------------------------------
bool NavigationWorld::SamplePosition(const glm::vec3& near, float maxDistance, glm::vec3& onMesh) const {
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref;
    float pt[3];
    if (!impl_->Nearest(near, ext, ref, pt)) return false;
    onMesh = glm::vec3(pt[0], pt[1], pt[2]);
    // The corners of the search box lie further off than maxDistance (about 1.73 m for 1 m), so
    // the true distance decides. onMesh has been written even when this comes out false.
    return glm::distance(onMesh, near) <= maxDistance;
}

// Plans a path without an agent. False with corners filled in means a partial path, which leads as
// far towards the goal as the search got. False without corners means that an end is off the mesh
// or the search failed.
bool NavigationWorld::CalculatePath(const glm::vec3& from, const glm::vec3& to,
                                    std::vector<glm::vec3>& corners) const {
    corners.clear();
    const Impl& im = *impl_;
    const float ext[3] = {2, 4, 2};
    dtPolyRef a, b;
    float pa[3], pb[3];
    if (!im.Nearest(from, ext, a, pa) || !im.Nearest(to, ext, b, pb)) return false;
    dtPolyRef path[kMaxPath];
    int n = 0;
    const dtStatus st = im.query->findPath(a, b, pa, pb, &im.filter, path, &n, kMaxPath);
    if (dtStatusFailed(st) || n == 0) return false;
    float end[3];
    dtVcopy(end, pb);
    // A partial path ends in a polygon other than the goal's, so its end point is moved onto that
    // last polygon.
    if (path[n - 1] != b) im.query->closestPointOnPoly(path[n - 1], pb, end, nullptr);
    float straight[kMaxPath * 3];
    int ns = 0;
    im.query->findStraightPath(pa, end, path, n, straight, nullptr, nullptr, &ns, kMaxPath);
    for (int i = 0; i < ns; ++i)
        corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    return path[n - 1] == b && !dtStatusDetail(st, DT_PARTIAL_RESULT);
}

// ---------------------------------------------------------------------------------------------
// Agents
// ---------------------------------------------------------------------------------------------
namespace {

// A Rigidbody on an agent's object is driven by the agent while the agent is on the navmesh:
// kinematic, so that it neither falls nor drags, and a push on it shoves the agent.
void DriveBody(NavMeshAgent& agent, bool driving) {
    Rigidbody* body = agent.gameObject().GetComponent<Rigidbody>();
    if (!body) return;
    // Clearing the driver also drops the pointer to the agent held by the lambda below, so this
    // has to happen before the agent goes away.
    if (!driving) {
        body->ClearDriver();
        return;
    }
    // Animate calls this on each step, and a driver that is already installed is left as it is.
    if (body->driven()) return;
    NavMeshAgent* driver = &agent;
    body->SetDriver([driver](const glm::vec3& change) {
        // Along the ground: the agent stays on the mesh.
        driver->SetVelocity(driver->velocity() + glm::vec3(change.x, 0.0f, change.z));
    });
}

}  // namespace

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    if (impl_->agentOf.count(&agent)) return;
    auto slot = std::make_unique<AgentSlot>();
    slot->agent = &agent;
    impl_->agentOf[&agent] = slot.get();
    impl_->agents.push_back(std::move(slot));
    agent.world_ = this;
    // Before the mesh exists the agent is only listed; Build puts it on the mesh later.
    if (!impl_->crowd) return;
    Warp(agent, agent.transform().position());
    // Switched on again: it carries on to where it was going.
    if (agent.hasDestination_ && impl_->Find(agent)->idx >= 0) SetDestination(agent, agent.destination_);
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    AgentSlot* s = impl_->Find(agent);
    if (!s) return;
    if (s->idx >= 0 && impl_->crowd) impl_->crowd->removeAgent(s->idx);
    DriveBody(agent, false);
    impl_->agentOf.erase(&agent);
    auto& list = impl_->agents;
    // This destroys the slot, so s must not be used afterwards. Its crowd member and its map entry
    // are already gone.
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == s; }), list.end());
    agent.world_ = nullptr;
}

// Puts the agent on the nearest point of the mesh by taking it out of the crowd and adding it
// again, which gives it a new index and drops its velocity and path. It serves for the first
// placement, for moves by game code and after a rebuild.
bool NavigationWorld::Warp(NavMeshAgent& agent, const glm::vec3& position) {
    Impl& im = *impl_;
    AgentSlot* s = im.Find(agent);
    if (!s) return false;
    if (!im.crowd) return false;
    // Half the size of the search box, which grows with the agent: radius 0.5 and height 2 give 1,
    // 2 and 1.
    const float ext[3] = {std::max(1.0f, agent.radius * 2), std::max(2.0f, agent.height),
                          std::max(1.0f, agent.radius * 2)};
    dtPolyRef ref;
    float pt[3];
    if (!im.Nearest(position, ext, ref, pt)) {
        // The version is not brought up to date on this way out, so Animate can try again on each
        // step; warnedOff keeps that to one message.
        if (!s->warnedOff)
            LogWarning(agent.DebugName() + " is off the navmesh at " + Text(position) +
                       "; it stays put until warped onto it");
        s->warnedOff = true;
        if (s->idx >= 0) im.crowd->removeAgent(s->idx);
        s->idx = -1;
        DriveBody(agent, false);
        return false;
    }
    if (s->idx >= 0) im.crowd->removeAgent(s->idx);
    dtCrowdAgentParams p = ParamsOf(agent, s);
    s->idx = im.crowd->addAgent(pt, &p);
    if (s->idx < 0) {
        LogWarning(agent.DebugName() + ": the crowd is full (" + std::to_string(settings.maxAgents) +
                   " agents)");
        DriveBody(agent, false);
        return false;
    }
    DriveBody(agent, true);
    s->applied = KeyOf(agent);
    s->warnedOff = false;
    if (agent.updatePosition) agent.transform().SetPosition(glm::vec3(pt[0], pt[1], pt[2]));
    // Read after SetPosition, or Animate would take this move for one made by game code and warp
    // the agent again.
    s->version = agent.transform().Version();
    // The new crowd member has no target, so a trip under way is requested again. A stopped agent
    // gets its request from Animate once isStopped is cleared.
    if (s->hasTarget && !s->arrived && !s->stopped)
        im.crowd->requestMoveTarget(s->idx, s->targetRef, s->target);
    return true;
}

namespace {

// Spreads over connected polygons from the agent's own, so that what it finds can be walked to,
// and keeps the point closest to the goal. The radius is twice the straight distance plus 1, so 21
// for a goal 10 m away, which leaves room for detours. bestRef and bestPt are left alone when
// nothing is found.
void ClosestReachable(NavigationWorld::Impl& im, dtPolyRef start, const float* startPos, const float* goal,
                      dtPolyRef& bestRef, float* bestPt) {
    static constexpr int kMaxPolys = 4096;
    std::vector<dtPolyRef> polys(kMaxPolys);
    int n = 0;
    float radius = dtVdist(startPos, goal) * 2.0f + 1.0f;
    im.query->findPolysAroundCircle(start, startPos, radius, &im.filter, polys.data(), nullptr, nullptr, &n,
                                    kMaxPolys);
    float best = std::numeric_limits<float>::max();
    // SetDestination passes the same array as goal and bestPt, so the goal is copied before bestPt
    // is overwritten.
    const float target[3] = {goal[0], goal[1], goal[2]};
    for (int i = 0; i < n; ++i) {
        float p[3];
        if (dtStatusFailed(im.query->closestPointOnPoly(polys[i], target, p, nullptr))) continue;
        const float d = dtVdist(p, target);
        if (d < best) {
            best = d;
            bestRef = polys[i];
            dtVcopy(bestPt, p);
        }
    }
}

}  // namespace

// The agent keeps the destination as it was asked for, the slot the mesh point that is headed for.
// The path found here only tells whether the goal can be reached; the crowd plans its own after
// requestMoveTarget.
bool NavigationWorld::SetDestination(NavMeshAgent& agent, const glm::vec3& target) {
    Impl& im = *impl_;
    AgentSlot* s = im.Find(agent);
    if (!s) return false;
    // Worked out first, because the next line overwrites the old destination.
    const bool same = agent.hasDestination_ && glm::distance(agent.destination_, target) < kSameDestination;
    agent.destination_ = target;
    agent.hasDestination_ = true;
    if (!im.crowd) return true;  // planned once the navmesh is built
    if (s->idx < 0) {
        if (agent.FirstWarningFor(target))
            LogWarning(agent.DebugName() + " is not on the navmesh; it cannot head for " + Text(target));
        return false;
    }
    // The simulated position decides below whether a resting agent sets off again: with a stopping
    // distance of 1 it does so only when it is more than 1.3 m from its target.
    const dtCrowdAgent* ag = im.crowd->getAgent(s->idx);
    // Walkers and followers set the same destination every frame: the planned path stands, and
    // an agent at rest stays at rest unless something pushed it away.
    if (same && s->hasTarget &&
        (!s->arrived || dtVdist2D(ag->npos, s->target) <= agent.stoppingDistance + kRestartSlack))
        return true;
    dtPolyRef ref;
    float pt[3];
    // Two tries: a small box for a destination on or just off the floor, then a wide one, whose
    // answer can lie far from what was asked for and is therefore reported.
    const float near[3] = {2, 4, 2};
    if (!im.Nearest(target, near, ref, pt)) {
        const float wide[3] = {25, 50, 25};
        if (!im.Nearest(target, wide, ref, pt)) {
            if (agent.FirstWarningFor(target))
                LogWarning(agent.DebugName() + ": destination " + Text(target) +
                           " is nowhere near the navmesh");
            return false;
        }
        if (agent.FirstWarningFor(target))
            LogWarning(agent.DebugName() + ": destination " + Text(target) +
                       " is off the navmesh; heading for the nearest point on it");
    }
    dtPolyRef path[kMaxPath];
    int n = 0;
    // The first polygon of the corridor is the one the agent stands on, so no search for the start
    // is needed.
    const dtStatus st =
        im.query->findPath(ag->corridor.getFirstPoly(), ref, ag->npos, pt, &im.filter, path, &n, kMaxPath);
    if (dtStatusFailed(st) || n == 0 || path[n - 1] != ref) {
        if (agent.FirstWarningFor(target))
            LogWarning(agent.DebugName() + ": destination " + Text(target) +
                       " cannot be reached; moving as close as it can");
        // Detour's partial path ends near the goal only roughly; pick the closest point of all
        // the polygons the agent can reach instead.
        ClosestReachable(im, ag->corridor.getFirstPoly(), ag->npos, pt, ref, pt);
        s->partial = true;
    } else {
        s->partial = false;
    }
    s->hasTarget = true;
    s->targetRef = ref;
    dtVcopy(s->target, pt);
    // Puts a resting agent under way again, so that Animate looks out for its arrival once more.
    s->arrived = false;
    // For a stopped agent the target is only stored, and Animate requests it on release.
    if (!s->stopped) im.crowd->requestMoveTarget(s->idx, ref, pt);
    return true;
}

void NavigationWorld::ResetPath(NavMeshAgent& agent) {
    AgentSlot* s = impl_->Find(agent);
    if (!s) return;
    s->hasTarget = false;
    s->arrived = false;
    agent.hasDestination_ = false;
    if (s->idx >= 0 && impl_->crowd) impl_->crowd->resetMoveTarget(s->idx);
}

bool NavigationWorld::HasPath(const NavMeshAgent& agent) const {
    const AgentSlot* s = impl_->Find(agent);
    const dtCrowdAgent* ag = impl_->Crowd(s);
    return ag && s->hasTarget && !s->arrived && ag->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavigationWorld::PathPending(const NavMeshAgent& agent) const {
    const AgentSlot* s = impl_->Find(agent);
    const dtCrowdAgent* ag = impl_->Crowd(s);
    // Without a crowd a destination is waiting for Build, which counts as pending. With a crowd
    // but off the mesh, nothing is being planned.
    if (!ag) return s && agent.hasDestination_ && !impl_->crowd;
    if (s->stopped) return false;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

namespace {

// Along the path's corners, on the ground plane.
float PathLeft(const dtCrowdAgent& ag, const float* target) {
    // The crowd knows only the next few corners. A corner 3 m ahead and another 4 m beyond it give
    // 7 if the second is the path's end. Otherwise the straight line from the last corner to the
    // target is added, so the result can fall short of the true length.
    float d = 0;
    const float* at = ag.npos;
    for (int i = 0; i < ag.ncorners; ++i) {
        d += dtVdist2D(at, &ag.cornerVerts[i * 3]);
        at = &ag.cornerVerts[i * 3];
    }
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END))
        d += dtVdist2D(at, target);
    return d;
}

// The end of the path is in sight: the agent walks its last straight stretch.
bool OnLastStretch(const dtCrowdAgent& ag) {
    return ag.targetState == DT_CROWDAGENT_TARGET_VALID && ag.ncorners > 0 &&
           (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
}

}  // namespace

float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) const {
    const AgentSlot* s = impl_->Find(agent);
    if (!s || !s->hasTarget) return 0.0f;
    // Infinity keeps a test such as "less than 1 m left" from passing while the length is still
    // unknown.
    if (PathPending(agent)) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = impl_->Crowd(s);
    if (!ag) return 0.0f;
    // On arrival the crowd's own target was reset, so the slot's copy is measured instead.
    if (s->arrived) return dtVdist2D(ag->npos, s->target);
    if (s->stopped || ag->targetState != DT_CROWDAGENT_TARGET_VALID) {
        // Straight to where the path ends (the nearest reachable point for a partial path).
        return ag->ncorners ? PathLeft(*ag, s->target) : dtVdist2D(ag->npos, s->target);
    }
    return PathLeft(*ag, ag->targetPos);
}

glm::vec3 NavigationWorld::Velocity(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->Crowd(impl_->Find(agent));
    return ag ? glm::vec3(ag->vel[0], ag->vel[1], ag->vel[2]) : glm::vec3(0.0f);
}

void NavigationWorld::SetVelocity(NavMeshAgent& agent, const glm::vec3& v) {
    AgentSlot* s = impl_->Find(agent);
    if (!impl_->Crowd(s)) return;
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(s->idx);
    const float vel[3] = {v.x, v.y, v.z};
    // Sets both the present velocity and the one the crowd is steering towards, so that the two do
    // not pull against each other.
    dtVcopy(ag->vel, vel);
    dtVcopy(ag->nvel, vel);
}

bool NavigationWorld::OnNavMesh(const NavMeshAgent& agent) const {
    return impl_->Crowd(impl_->Find(agent)) != nullptr;
}

glm::vec3 NavigationWorld::NextPosition(const NavMeshAgent& agent) const {
    const dtCrowdAgent* ag = impl_->Crowd(impl_->Find(agent));
    return ag ? glm::vec3(ag->npos[0], ag->npos[1], ag->npos[2]) : agent.transform().position();
}

void NavigationWorld::SetNextPosition(NavMeshAgent& agent, const glm::vec3& p) {
    AgentSlot* s = impl_->Find(agent);
    if (!impl_->Crowd(s)) return;
    dtCrowdAgent* ag = impl_->crowd->getEditableAgent(s->idx);
    const float at[3] = {p.x, p.y, p.z};
    // The corridor slides along the mesh towards the point and stops at its edge, so p itself may
    // lie off the mesh. npos then takes the corridor's result, which keeps the two in step.
    ag->corridor.movePosition(at, impl_->query.get(), &impl_->filter);
    dtVcopy(ag->npos, ag->corridor.getPos());
}

// ---------------------------------------------------------------------------------------------
// Obstacles: stand-still members of the crowd, so agents' avoidance steers around them.
// ---------------------------------------------------------------------------------------------
void NavigationWorld::AddObstacle(NavMeshObstacle& obstacle) {
    if (impl_->obstacleOf.count(&obstacle)) return;
    auto slot = std::make_unique<ObstacleSlot>();
    // The crowd is not touched here: the fresh slot's version matches no transform, so Animate
    // places the obstacle on its next step.
    slot->obstacle = &obstacle;
    impl_->obstacleOf[&obstacle] = slot.get();
    impl_->obstacles.push_back(std::move(slot));
    obstacle.world_ = this;
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    auto it = impl_->obstacleOf.find(&obstacle);
    if (it == impl_->obstacleOf.end()) return;
    ObstacleSlot* s = it->second;
    if (s->idx >= 0 && impl_->crowd) impl_->crowd->removeAgent(s->idx);
    impl_->obstacleOf.erase(it);
    auto& list = impl_->obstacles;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == s; }), list.end());
    obstacle.world_ = nullptr;
}

namespace {

// Takes the obstacle out and adds it afresh, as a crowd member with zero speed, zero acceleration
// and no steering flags.
void PlaceObstacle(NavigationWorld::Impl& im, ObstacleSlot& s, int maxAgents) {
    NavMeshObstacle& o = *s.obstacle;
    if (s.idx >= 0) im.crowd->removeAgent(s.idx);
    s.idx = -1;
    // Recorded before the search, so an obstacle off the mesh is tried again after it moves or
    // after a rebuild, and not on each step.
    s.version = o.transform().Version();
    const glm::vec3 c = o.transform().TransformPoint(o.center);
    const float ext[3] = {o.FootprintRadius() + 1.0f, 4.0f, o.FootprintRadius() + 1.0f};
    dtPolyRef ref;
    float pt[3];
    if (!im.Nearest(c, ext, ref, pt)) return;  // nothing to steer around off the mesh
    dtCrowdAgentParams p{};
    p.radius = o.FootprintRadius();
    p.height = 2.0f;
    p.collisionQueryRange = 0.1f;
    p.pathOptimizationRange = 0.1f;
    p.updateFlags = 0;
    p.userData = nullptr;
    s.radius = p.radius;
    s.idx = im.crowd->addAgent(pt, &p);
    if (s.idx < 0) LogWarning(o.DebugName() + ": the crowd is full (" + std::to_string(maxAgents) + ")");
    dtVcopy(s.pos, pt);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The per-frame advance
// ---------------------------------------------------------------------------------------------
namespace {

// How the crowd should move the agent this frame. With braking an agent goes no faster than lets
// it come to rest at its stopping point with its acceleration; without, it keeps its full speed
// up to that point and stops dead there. The crowd by itself slows every agent down over the
// last two radii to where the path ends, whatever the stopping distance, and its velocity
// sampling then creeps: over that stretch the speed is set so that its slowdown comes out at the
// speed wanted here, and the sampling is left out (neighbours still keep apart).
dtCrowdAgentParams StepParams(const NavMeshAgent& a, AgentSlot& s, const dtCrowdAgent& ag) {
    dtCrowdAgentParams p = ParamsOf(a, &s);
    // Away from the last stretch the crowd's own slowdown does not act, so the plain settings are
    // right.
    if (!s.hasTarget || s.arrived || s.stopped || !OnLastStretch(ag)) return p;
    float speed = p.maxSpeed;
    if (a.autoBraking) {
        const float room = std::max(PathLeft(ag, ag.targetPos) - std::max(a.stoppingDistance, 0.0f), 0.0f);
        // The highest speed from which the agent can still stop within the room left: with an
        // acceleration of 8 and 0.25 m of room it is sqrt(2 * 8 * 0.25) = 2 m/s.
        speed = std::min(speed, std::sqrt(2.0f * p.maxAcceleration * room));
    }
    const float slowDown = 2.0f * p.radius;
    const float toEnd = dtVdist2D(ag.npos, &ag.cornerVerts[(ag.ncorners - 1) * 3]);
    if (toEnd < slowDown) {
        // The crowd multiplies the speed by toEnd / slowDown, and dividing by the same share
        // cancels that. With radius 0.5, 0.5 m to go and 2 m/s wanted, 4 is asked for and 2 comes
        // out. The lower bound avoids a division by zero at the very end.
        speed /= std::max(toEnd / slowDown, 1e-3f);
        p.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
    }
    p.maxSpeed = speed;
    return p;
}

// A step that carried the agent past its stopping point is cut short: it ends at that point, on
// the ground plane, as far from where the path ends as the stopping distance says.
void BackToStoppingPoint(NavigationWorld::Impl& im, dtCrowdAgent& ag, float stoppingDistance) {
    const float dx = ag.npos[0] - ag.targetPos[0], dz = ag.npos[2] - ag.targetPos[2];
    const float off = std::sqrt(dx * dx + dz * dz);
    // Almost on the target there is no direction to move back along, and at or beyond the stopping
    // distance nothing was overrun. With a stopping distance of 0 this returns in both cases.
    if (off < 1e-4f || off >= stoppingDistance) return;
    // With a stopping distance of 2 and the agent 1.5 from the end, the factor 2 / 1.5 stretches
    // the offset back to 2.
    const float scale = stoppingDistance / off;
    const float want[3] = {ag.targetPos[0] + dx * scale, ag.npos[1], ag.targetPos[2] + dz * scale};
    ag.corridor.movePosition(want, im.query.get(), &im.filter);
    dtVcopy(ag.npos, ag.corridor.getPos());
}

}  // namespace

// The order matters: components into the crowd, then the update, then results out to the
// transforms. When no time passes nothing is done, and changes to the components wait for the next
// step with dt above 0.
void NavigationWorld::Animate(float dt) {
    Impl& im = *impl_;
    if (!im.crowd || dt <= 0) return;
    for (auto& o : im.obstacles) {
        if (o->version != o->obstacle->transform().Version() ||
            (o->idx >= 0 &&
             std::abs(im.crowd->getAgent(o->idx)->params.radius - o->obstacle->FootprintRadius()) > 1e-4f))
            PlaceObstacle(im, *o, settings.maxAgents);
    }
    // Agents may be warped (and so re-added) below; walk a copy of the list.
    std::vector<AgentSlot*> agents;
    for (auto& a : im.agents) agents.push_back(a.get());
    for (AgentSlot* s : agents) {
        NavMeshAgent& a = *s->agent;
        if (a.updatePosition && s->version != a.transform().Version()) {
            // Game code moved the object: the agent goes with it.
            Warp(a, a.transform().position());
        }
        // Repeated on each step, so that a Rigidbody added later is driven too and one whose agent
        // is off the mesh is let go.
        DriveBody(a, s->idx >= 0);
        if (s->idx < 0) continue;
        if (a.isStopped && !s->stopped) {
            const float zero[3] = {0, 0, 0};
            // A request for zero velocity lets the agent brake with its own acceleration. It
            // replaces the crowd's target, while the slot keeps targetRef and target for going on
            // later.
            im.crowd->requestMoveVelocity(s->idx, zero);
            s->stopped = true;
        } else if (!a.isStopped && s->stopped) {
            s->stopped = false;
            if (s->hasTarget && !s->arrived)
                im.crowd->requestMoveTarget(s->idx, s->targetRef, s->target);
            else
                im.crowd->resetMoveTarget(s->idx);
        }
        const dtCrowdAgentParams& now = im.crowd->getAgent(s->idx)->params;
        const dtCrowdAgentParams want = StepParams(a, *s, *im.crowd->getAgent(s->idx));
        // Speed and flags are compared apart from the key, because StepParams changes them near
        // the destination without an edit to the component. The tolerance ignores rounding noise.
        if (!(KeyOf(a) == s->applied) || std::abs(now.maxSpeed - want.maxSpeed) > 1e-4f ||
            now.updateFlags != want.updateFlags) {
            im.crowd->updateAgentParameters(s->idx, &want);
            s->applied = KeyOf(a);
        }
    }

    im.crowd->update(dt, nullptr);

    for (auto& o : im.obstacles) {
        if (o->idx < 0) continue;
        dtCrowdAgent* ag = im.crowd->getEditableAgent(o->idx);
        dtVcopy(ag->npos, o->pos);  // pushed by the crowd, but obstacles hold their ground
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
    }
    PhysicsWorld* physics = Physics::Find(engine_);
    for (AgentSlot* s : agents) {
        if (s->idx < 0) continue;
        NavMeshAgent& a = *s->agent;
        dtCrowdAgent* ag = im.crowd->getEditableAgent(s->idx);
        // Arrival is judged after the update, on the position just reached, so the transform
        // written below already shows the corrected stop.
        if (s->hasTarget && !s->arrived && !s->stopped && OnLastStretch(*ag)) {
            const float stopAt = std::max(a.stoppingDistance, 0.0f);
            const float left = PathLeft(*ag, ag->targetPos);
            // The nearest reachable point often lies on the mesh's rim, where the crowd keeps the
            // agent a radius away: once it stalls there it has got as close as it can.
            const bool stalled = s->partial && left <= a.radius + 0.1f && dtVlen(ag->vel) < 0.2f * a.speed;
            if (left <= stopAt + kArriveSlack || stalled) {
                BackToStoppingPoint(im, *ag, stopAt);
                s->arrived = true;
                // Without this the crowd would go on steering towards the end of the path, past
                // the stopping distance.
                im.crowd->resetMoveTarget(s->idx);
                dtVset(ag->vel, 0, 0, 0);
                dtVset(ag->nvel, 0, 0, 0);
            }
        }
        const glm::vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
        // With updatePosition off, the transform, its version and the mover are left to the code
        // that moves the object.
        if (!a.updatePosition) continue;
        Transform& t = a.transform();
        t.SetPosition(at);
        const glm::vec3 vel(ag->vel[0], 0.0f, ag->vel[2]);
        // At a crawl the direction of travel jitters, so the heading is held: below 0.35 m/s for a
        // speed of 3.5.
        if (a.updateRotation && glm::length(vel) > std::max(0.1f, 0.1f * a.speed)) {
            const float want = std::atan2(vel.x, vel.z);
            const glm::vec3 fwd = t.forward();
            const float have = std::atan2(fwd.x, fwd.z);
            // The remainder picks the shorter way round: turning from 170 to -170 degrees comes
            // out as +20, not -340.
            float turn = std::remainder(want - have, glm::two_pi<float>());
            // The largest turn for this step: 120 degrees per second over 1/60 s allows 2 degrees.
            const float most = glm::radians(a.angularSpeed) * dt;
            turn = std::clamp(turn, -most, most);
            t.SetRotation(glm::angleAxis(turn, glm::vec3(0, 1, 0)) * t.rotation());
        }
        // Read after both position and rotation are set; otherwise the next step would take them
        // for a move by game code and warp the agent, losing its velocity and path.
        s->version = t.Version();
        // OnEnable adds no mover when the object has a body of its own, so there may be none to
        // place.
        if (physics && physics->HasMover(a))
            physics->PlaceMover(a, at + glm::vec3(0, a.height * 0.5f, 0), true);
    }
}

// ---------------------------------------------------------------------------------------------
// Debug lines
// ---------------------------------------------------------------------------------------------
void NavigationWorld::CollectDebugLines(std::vector<DebugLine>& out) const {
    const Impl& im = *impl_;
    if (!im.mesh) return;
    const dtNavMesh& mesh = *im.mesh;
    const glm::vec3 lift(0, 0.05f, 0);
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // The loop covers all tile slots of the mesh, and an unused one has no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
            for (int e = 0; e < poly.vertCount; ++e) {
                const float* a = &tile->verts[poly.verts[e] * 3];
                // The modulo joins the last corner to the first. An edge shared by two polygons is
                // drawn once for each.
                const float* b = &tile->verts[poly.verts[(e + 1) % poly.vertCount] * 3];
                out.push_back({glm::vec3(a[0], a[1], a[2]) + lift, glm::vec3(b[0], b[1], b[2]) + lift,
                               debug_colors::kNavMesh});
            }
        }
    }
    for (auto& s : im.agents) {
        const dtCrowdAgent* ag = im.Crowd(s.get());
        if (!ag) continue;
        glm::vec3 from(ag->npos[0], ag->npos[1], ag->npos[2]);
        // These are only the corners the crowd has at hand, so a long path shows just its next
        // part.
        for (int i = 0; i < ag->ncorners; ++i) {
            const glm::vec3 to(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1],
                               ag->cornerVerts[i * 3 + 2]);
            out.push_back({from + lift, to + lift, debug_colors::kAgentPath});
            from = to;
        }
    }
    for (auto& o : im.obstacles) {
        if (o->idx < 0) continue;
        const glm::vec3 c(o->pos[0], o->pos[1], o->pos[2]);
        constexpr int kSegments = 16;
        // The circle is drawn as 16 chords of 22.5 degrees each, with the radius the crowd was
        // given for avoidance.
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = glm::two_pi<float>() * i / kSegments,
                        a1 = glm::two_pi<float>() * (i + 1) / kSegments;
            out.push_back({c + lift + o->radius * glm::vec3(std::cos(a0), 0, std::sin(a0)),
                           c + lift + o->radius * glm::vec3(std::cos(a1), 0, std::sin(a1)),
                           debug_colors::kObstacle});
        }
    }
}

}  // namespace mf
