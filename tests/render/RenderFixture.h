#pragma once
// A headless engine with one empty live scene and a portrait screen; objects made here are
// live (their hooks have run) when returned.
#include "engine/math/Math.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

namespace furrow::testing {

class RenderTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(540, 960);
        LoadScenes({{"render", [](Scene&) {}}});
    }

    GameObject* Make(const char* name, const Vector3& position = Vector3(0.0f),
                     const Quaternion& rotation = QuatIdentity()) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPositionAndRotation(position, rotation);
        return go;
    }
};

}  // namespace furrow::testing
