#pragma once
// Splash tests: recording lerpers and objects for the kit, and a scene with a canvas, a world
// camera, the splash handler and splash object templates for the game's splashes. Frames are
// a steady 0.1 s unless a test says otherwise.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/core/GameResourceManager.h"
#include "game/core/Pool.h"
#include "game/splash/LevelSplashObject.h"
#include "game/splash/SplashHandler.h"
#include "game/splash/SplashLerper.h"
#include "game/splash/SplashObject2D.h"
#include "game/splash/SplashObject3D.h"
#include "game/splash/TamarindSplashObject.h"
#include "ui/UiFixture.h"

namespace furrow::testing {

constexpr float kFrame = 0.1f;

// Appends what happens to it, and its progress values, to the test's records.
class RecordingLerper : public Tamarind::Splash::SplashLerper {
public:
    RecordingLerper(float duration, std::vector<std::string>* log) : duration(duration), log(log) {}

    float SplashDuration() const override { return duration; }
    void OnSplashLoop(float t) override {
        ts.push_back(t);
        Log("loop");
    }
    void OnSplashEnd() override { Log("lerper end"); }
    void OnSplashStart() override { Log("lerper start"); }

    float duration;
    std::vector<float> ts;

private:
    void Log(const std::string& what) {
        if (log) log->push_back(what);
    }
    std::vector<std::string>* log;
};

class RecordingObject : public Tamarind::Splash::SplashObject {
public:
    void RemoveSplash(int index) override {
        SplashObject::RemoveSplash(index);
        if (log) log->push_back("remove " + std::to_string(index));
    }
    void OnSplashEnds() override {
        ++ends;
        if (log) log->push_back("object ends");
    }

    std::vector<std::string>* log = nullptr;
    int ends = 0;
};

class SplasherTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        splasher = GameObject::Create("Splasher")->AddComponent<Tamarind::Splash::Splasher>();
        Steps(1);  // so that the frame time a splash starts with is the steady one
    }

    void Steps(int n) { engine->RunFrames(n, kFrame); }
    RecordingObject* Object(const std::string& name = "Object") {
        auto* object = GameObject::Create(name)->AddComponent<RecordingObject>();
        object->log = &log;
        return object;
    }
    std::shared_ptr<RecordingLerper> Lerper(float duration) {
        return std::make_shared<RecordingLerper>(duration, &log);
    }

    Tamarind::Splash::Splasher* splasher = nullptr;
    std::vector<std::string> log;
};

// A 540 × 960 canvas with a canvas-filling "Splashes" element carrying the handler, a world
// camera at the origin looking along +z, and the three splash object templates.
class SplashSceneTest : public UiTest {
public:
    void SetUp() override {
        UiTest::SetUp();
        RegisterGameTypes();
        Pool::InitPool();
        canvasRect = root->AddComponent<RectTransform>();

        GameObject* cameraObject = GameObject::Create("WorldCamera");
        cameraObject->SetTag("MainCamera");
        worldCamera = cameraObject->AddComponent<Camera>();

        GameObject* splashes =
            Element("Splashes", nullptr, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
        handler = splashes->AddComponent<SplashHandler>();
        handler->splashObject2DPrefab = Template2D<SplashObject2D>("Splash2D");
        handler->splashObject3DPrefab = Template3D();
        handler->myCanvas = canvas;
        handler->mainCanvasRect = canvasRect;
        handler->worldCamera = worldCamera;
        handler->uiCamera = canvas;
        Steps(1);
    }

    void Steps(int n) { engine->RunFrames(n, kFrame); }

    // A pooled UI image: a centred rectangle with the image in a child.
    template <class T>
    T* Template2D(const std::string& name) {
        GameObject* go = world().PrototypeScene().CreateObject(name);
        auto* rect = go->AddComponent<RectTransform>();
        rect->sizeDelta = Vector2(0.0f);
        auto* object = go->AddComponent<T>();
        GameObject* image = world().PrototypeScene().CreateObject("Image");
        image->transform()->SetParent(go->transform(), false);
        auto* imageRect = image->AddComponent<RectTransform>();
        imageRect->anchoredPosition = Vector2(12, -7);  // Initial centres it
        object->myImage = image->AddComponent<Image>();
        object->myRectransform = rect;
        object->imageRectransform = imageRect;
        return object;
    }
    SplashObject3D* Template3D() {
        GameObject* go = world().PrototypeScene().CreateObject("Splash3D");
        go->transform()->SetLocalPosition(Vector3(0, 1, 0));
        return go->AddComponent<SplashObject3D>();
    }

    // The registry of game values, with the stored level number.
    void GameValues(int levelNumber) {
        Prefs::SetInt("LN", levelNumber);
        GameObject* values = GameObject::Create("GameValues");
        values->SetActive(false);  // the registry loads its values when it comes alive
        values->AddComponent<GameResourceManager>()->levelNumber = &level;
        values->SetActive(true);
    }

    // A world point straight ahead of the camera, at the middle of its view.
    Vector3 AheadOfCamera(float distance = 10.0f) const { return Vector3(0, 0, distance); }

    RectTransform* canvasRect = nullptr;
    Camera* worldCamera = nullptr;
    SplashHandler* handler = nullptr;
    LevelNumber level;  // outlives the scene whose registry holds it
};

}  // namespace furrow::testing
