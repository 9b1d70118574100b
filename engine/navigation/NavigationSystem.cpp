/*
 * Turns the scenes' sources and the separately added triangles into a navigation mesh, and steps a
 * crowd of agents on it. A bake gathers geometry, hands it to the tiled mesh, renews the crowd if
 * the mesh object or the crowd's settings changed, and only then tells the agents, so they react
 * to finished state. A frame runs in three passes: agents before the step, the crowd, agents after
 * it. Added triangles and new settings wait for the next bake. A process-wide list maps engines to
 * their systems.
 */
#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/Log.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/TiledNavMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace furrow {
namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// globals are initialised. The entries are bare pointers that do not own anything.
std::vector<std::pair<Engine*, NavigationSystem*>>& Systems() {
    static std::vector<std::pair<Engine*, NavigationSystem*>> systems;
    return systems;
}

// Objects of a scene being created are not yet active in the hierarchy; their own flags
// already say whether they will be.
void CollectSources(GameObject* go, NavMeshGeometry& geometry) {
    // An inactive object ends the walk here, so its children are left out whatever their own flags
    // say.
    if (!go->ActiveSelf()) return;
    std::vector<NavMeshSource*> sources;
    go->GetComponents(sources);
    for (NavMeshSource* s : sources)
        if (s->Enabled() && !geometry.AddBox(go->transform()->LocalToWorldMatrix(), s->center,
                                             s->size, s->kind == NavMeshSource::Kind::Walkable))
            log::EngineError("navigation bake: '" + go->Name() +
                             "' is not finite or too far out; left out");
    for (Transform* child : go->transform()->Children())
        CollectSources(child->gameObject(), geometry);
}

}  // namespace

struct NavigationSystem::Impl {
    struct Triangles {
        std::vector<Vector3> vertices;
        std::vector<int> indices;
        bool walkable;
    };

    explicit Impl(Engine& e, const NavMeshSettings& s) : engine(e), settings(s) {}

    Engine& engine;
    NavMeshSettings settings;
    TiledNavMesh mesh;
    // Declared after the mesh it is initialised with, so it is destroyed first.
    NavCrowd crowd;
    std::vector<Ref<NavMeshAgent>> agents;
    std::vector<Ref<NavMeshAgent>> stepping;  // scratch for the frame's pass
    std::map<int, Triangles> triangles;
    int nextHandle = 1;
    BakeStats last;
    bool crowdStale = false;  // settings changed what the crowd was made with
};

NavigationSystem::NavigationSystem(Engine& engine, const NavMeshSettings& settings) {
    // Checked before anything is registered, so a refused second system leaves the engine and the
    // list untouched.
    for (const auto& [e, s] : Systems())
        if (e == &engine) throw std::logic_error("the engine has a navigation system already");
    impl_ = std::make_unique<Impl>(engine, settings);
    engine.AddSystem(this);
    Systems().emplace_back(&engine, this);
}

NavigationSystem::~NavigationSystem() {
    // Agents outlive the system when it goes first; they just drop off the crowd.
    for (const Ref<NavMeshAgent>& a : impl_->agents) {
        if (!a) continue;
        a->crowdIndex_ = -1;
        a->system_ = nullptr;
    }
    impl_->engine.RemoveSystem(this);
    std::erase_if(Systems(), [this](const auto& entry) { return entry.second == this; });
}

NavigationSystem* NavigationSystem::Current() {
    Engine* engine = Engine::CurrentOrNull();
    for (const auto& [e, s] : Systems())
        if (e == engine) return s;
    return nullptr;
}

const NavMeshSettings& NavigationSystem::Settings() const {
    return impl_->settings;
}
void NavigationSystem::SetSettings(const NavMeshSettings& settings) {
    // Or-ed in so that an earlier change still counts if settings are set again before the bake:
    // maxAgents going 50, 80, 50 leaves the flag set. The comparison must precede the assignment
    // below, which overwrites the old values.
    impl_->crowdStale |= settings.maxAgents != impl_->settings.maxAgents ||
                         settings.agentRadius != impl_->settings.agentRadius;
    impl_->settings = settings;
}
NavigationSystem::BakeStats NavigationSystem::LastBake() const {
    return impl_->last;
}
bool NavigationSystem::HasMesh() const {
    return impl_->mesh.HasMesh();
}
TiledNavMesh& NavigationSystem::Mesh() {
    return impl_->mesh;
}
NavCrowd& NavigationSystem::Crowd() {
    return impl_->crowd;
}

void NavigationSystem::Rebake() {
    World& world = impl_->engine.GetWorld();
    std::vector<Scene*> scenes{&world.KeptScene()};
    if (world.ActiveScene()) scenes.push_back(world.ActiveScene());
    Bake(scenes);
}

void NavigationSystem::SceneCreated(Scene& scene) {
    Bake({&impl_->engine.GetWorld().KeptScene(), &scene});
}

void NavigationSystem::Bake(const std::vector<Scene*>& scenes) {
    NavMeshGeometry geometry;
    for (Scene* scene : scenes)
        for (GameObject* root : scene->RootObjects()) CollectSources(root, geometry);
    // Handles come out in ascending order, which keeps the feeding order the same from bake to
    // bake; the tile hashes depend on the order of the vertices they see.
    for (const auto& [handle, t] : impl_->triangles)
        geometry.AddTriangles(t.vertices, t.indices, t.walkable);

    const TiledNavMesh::BakeResult result = impl_->mesh.Bake(geometry, impl_->settings);
    impl_->last = {result.tiles, result.rebuiltTiles};
    // A new crowd drops every agent; they join it again where they were.
    const bool newCrowd = result.recreated || impl_->crowdStale;
    // Sits between the mesh bake and MeshChanged: Init needs the new mesh, and agents need a crowd
    // to rejoin. With no mesh left, the crowd is cleared instead.
    if (newCrowd) {
        impl_->crowdStale = false;
        if (impl_->mesh.HasMesh())
            impl_->crowd.Init(impl_->mesh, impl_->settings.maxAgents,
                              impl_->settings.agentRadius * 2.0f);
        else
            impl_->crowd.Clear();
    }
    if (!newCrowd && result.rebuiltTiles == 0) return;
    // Iterates a copy, so the loop stays valid even if a callback attaches or detaches an agent.
    std::vector<Ref<NavMeshAgent>> agents = impl_->agents;
    for (const Ref<NavMeshAgent>& a : agents)
        if (a) a->MeshChanged(newCrowd);
}

int NavigationSystem::AddTriangles(std::vector<Vector3> vertices, std::vector<int> indices,
                                   NavMeshSource::Kind kind) {
    if (indices.size() % 3 != 0)
        throw std::invalid_argument("navigation triangles: index count is not a multiple of 3");
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size())
            throw std::invalid_argument("navigation triangles: index " + std::to_string(i) +
                                        " out of range");
    // Phrased as a negated comparison so that NaN, for which lessThanEqual is false, is rejected
    // along with infinity and oversized values.
    for (const Vector3& v : vertices)
        if (!glm::all(glm::lessThanEqual(glm::abs(v), Vector3(NavMeshGeometry::kMaxCoordinate))))
            throw std::invalid_argument("navigation triangles: vertex not finite or too far out");
    // Taken after all checks, so rejected input uses up no number. Numbers start at 1 and are not
    // reused after removal.
    const int handle = impl_->nextHandle++;
    impl_->triangles[handle] = {std::move(vertices), std::move(indices),
                                kind == NavMeshSource::Kind::Walkable};
    return handle;
}

// An unknown or already removed handle is ignored, since erasing a missing key does nothing. The
// baked surface stays until the next bake.
void NavigationSystem::RemoveTriangles(int handle) {
    impl_->triangles.erase(handle);
}

bool NavigationSystem::SamplePosition(const Vector3& point, float maxDistance,
                                      NavMeshHit& hit) const {
    // Cleared first, so a miss leaves a default hit and not values from an earlier call.
    hit = NavMeshHit{};
    Vector3 position;
    uint64_t poly = 0;
    if (!impl_->mesh.Nearest(point, maxDistance, position, poly)) return false;
    hit.hit = true;
    hit.position = position;
    hit.distance = Distance(point, position);
    return true;
}

NavigationSystem::CrowdStats NavigationSystem::GetCrowdStats() const {
    const NavCrowd::Stats s = impl_->crowd.GetStats();
    return {s.agents, s.neighbours, s.velocitySamples, s.crowdDetail};
}

void NavigationSystem::Attach(NavMeshAgent* agent) {
    impl_->agents.emplace_back(agent);
}

// Also sweeps out references that have gone empty.
void NavigationSystem::Detach(NavMeshAgent* agent) {
    std::erase_if(impl_->agents,
                  [agent](const Ref<NavMeshAgent>& a) { return !a || a.Get() == agent; });
}

void NavigationSystem::AfterRoutines() {
    const float dt = impl_->engine.Clock().deltaTime;
    // Agents only leave through their own disable hook, which no step here runs; the copy
    // (into a list that keeps its capacity) guards against that changing.
    std::vector<Ref<NavMeshAgent>>& agents = impl_->stepping;
    agents.assign(impl_->agents.begin(), impl_->agents.end());
    for (const Ref<NavMeshAgent>& a : agents)
        if (a) a->BeforeStep();
    // With a zero delta time the crowd is not stepped, but agents still get both their calls.
    if (impl_->crowd.Ready() && dt > 0.0f) impl_->crowd.Update(dt);
    for (const Ref<NavMeshAgent>& a : agents)
        if (a) a->AfterStep(dt);
}

}  // namespace furrow
