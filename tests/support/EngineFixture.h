#pragma once
// A headless engine with an in-memory store; time advances only by stepping frames.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "engine/time/RoutineScheduler.h"

namespace furrow::testing {

class EngineTest : public ::testing::Test {
public:
    void SetUp() override { engine = std::make_unique<Engine>(); }
    void TearDown() override { engine.reset(); }

    World& world() { return engine->GetWorld(); }
    void Frames(int n) { engine->RunFrames(n, 1.0f / 60.0f); }
    // Makes the given scenes the build list and loads the first at once.
    void LoadScenes(std::vector<SceneEntry> scenes) {
        world().SetBuildList(std::move(scenes));
        world().LoadSceneNow(0);
    }

    std::unique_ptr<Engine> engine;
};

}  // namespace furrow::testing
