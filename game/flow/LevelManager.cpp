/*
 * Turns the current level number into one of the manager's listed scenes and loads it, either at
 * once or as an asynchronous operation. Awake publishes the manager in Instance and the level
 * selection reads it from there, so a manager must be awake before a level is chosen. Scene
 * reloads and the reset bypass that selection and go straight to the scene manager.
 */
#include "game/flow/LevelManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "game/core/GameResources.h"

namespace furrow {

// With 3 scenes, level 3 gives 2 % 3 = 2 and level 4 wraps to 3 % 3 = 0. An empty list returns -1
// before the modulo, which would otherwise divide by zero.
int LevelManager::SceneIndexFor(int levelNumber, int sceneCount) {
    if (sceneCount <= 0) return -1;
    if (levelNumber < 1) levelNumber = 1;
    return (levelNumber - 1) % sceneCount;
}

// The pointer refers into the manager's own list, so use it before that list changes or the
// manager goes.
const std::string* LevelManager::SelectedScene() {
    LevelManager* manager = Instance.Get();
    if (!manager) throw std::logic_error("no level manager");
    int index = SceneIndexFor(LevelNumber::Value(), static_cast<int>(manager->allScenes.size()));
    if (index < 0) {
        log::EngineError("the level manager lists no level scenes");
        return nullptr;
    }
    return &manager->allScenes[static_cast<size_t>(index)];
}

// Makes the same choice as SelectedScene but reports a missing manager as text instead of
// throwing. Each check relies on the ones before it.
std::string LevelManager::WhyNoLevel() {
    LevelManager* manager = Instance.Get();
    if (!manager) return "the boot scene has no level manager";
    if (!LevelNumber::HasResourceObject()) return "the boot scene has no game values (no level number)";
    const int index = SceneIndexFor(LevelNumber::Value(), static_cast<int>(manager->allScenes.size()));
    if (index < 0) return "the level manager lists no level scenes";
    const std::string& scene = manager->allScenes[static_cast<size_t>(index)];
    if (World::Current().BuildIndexOf(scene) < 0) return "the level scene '" + scene + "' is not in the build";
    return {};
}

std::shared_ptr<AsyncOperation> LevelManager::LoadLevelAsync() {
    const std::string* scene = SelectedScene();
    if (!scene) return nullptr;
    return SceneManager::LoadSceneAsync(*scene);
}

void LevelManager::LoadLevel() {
    if (const std::string* scene = SelectedScene()) SceneManager::LoadScene(*scene);
}

void LevelManager::NextLevel() {
    // Stored first, because LoadLevel reads the number again to choose the scene.
    LevelNumber::SetValue(LevelNumber::Value() + 1);
    LoadLevel();
}

void LevelManager::RestartLevel() { SceneManager::LoadScene(SceneManager::GetActiveScene()->Name()); }

void LevelManager::Awake() { Instance = this; }

void LevelManager::OnDestroy() {
    // Cleared only while it still points here, so a manager that has since taken over stays
    // published.
    if (Instance == this) Instance.Reset();
}

void SceneLoader::ReloadScene() { SceneManager::LoadScene(SceneManager::GetActiveScene()->BuildIndex()); }
void SceneLoader::LoadScene(int sceneBuildIndex) { SceneManager::LoadScene(sceneBuildIndex); }
void SceneLoader::LoadScene(const std::string& sceneName) { SceneManager::LoadScene(sceneName); }

void GameResetter::ResetGame() {
    Prefs::Save();
    Prefs::DeleteAll();
    Prefs::Save();
    SceneManager::LoadScene(0);
    // The outgoing level saves on its way out (inventories on destroy); wipe those writes too,
    // so the boot scene starts from exactly what a first start has.
    World::Current().AfterNextTeardown([] {
        Prefs::DeleteAll();
        Prefs::Save();
    });
}

}  // namespace furrow
