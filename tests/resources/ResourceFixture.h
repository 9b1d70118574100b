#pragma once
// Resource kinds A, B and C in a database, and resource managers built on demand. The engine
// can be started over on a save folder, as a new run of the app would.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "engine/storage/KeyValueStore.h"
#include "game/GameTypes.h"
#include "game/core/Pool.h"
#include "game/resources/ResourceManager.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    if (Distance(a, b) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                         << ", " << b.y << ", " << b.z << ")";
}
inline ::testing::AssertionResult Near(const Vector2& a, const Vector2& b, float tolerance = 1e-3f) {
    return Near(Vector3(a, 0.0f), Vector3(b, 0.0f), tolerance);
}

class ResourceTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        RegisterGameTypes();
        Pool::InitPool();
        a.id = "A";
        b.id = "B";
        c.id = "C";
        database.resourceInfos = {&a, &b, &c};
    }

    // A new engine, on a save folder (empty: in memory), as if the app started again.
    void Restart(const std::filesystem::path& saveDir) {
        engine.reset();
        Engine::Options options;
        options.saveDir = saveDir;
        engine = std::make_unique<Engine>(options);
        Pool::InitPool();
    }

    // A manager under the id, live at once; its load runs with the next frame.
    ResourceManager* Manager(const std::string& id = "vehicle", bool save = true) {
        GameObject* go = GameObject::Create("Holder_" + id);
        auto* provider = go->AddComponent<IDProvider_String>();
        provider->id = id;
        auto* manager = go->AddComponent<ResourceManager>();
        manager->save = save;
        manager->idProvider = provider;
        manager->resourceInfoDatabase = &database;
        return manager;
    }

    static std::string Packs(const IResourceCarrier& carrier) {
        std::string out;
        for (const auto& p : carrier.Resources())
            out += (out.empty() ? "" : " ") + p->GetResourceInfo()->id + "x" + std::to_string(p->count);
        return out;
    }

    ResourceInfo a, b, c;
    ResourceInfoDatabase database;
};

}  // namespace furrow::testing
