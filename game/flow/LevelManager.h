#pragma once
// Knows the level scenes in play order and which one the level number selects.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace furrow {

class LevelManager : public Component {
public:
    static inline Ref<LevelManager> Instance;

    // (level number − 1) mod the number of scenes. A level number below 1 counts as 1, so a
    // damaged save can never select a negative index.
    static int SceneIndexFor(int levelNumber, int sceneCount);

    // Empty when the boot can reach a level scene; otherwise why it cannot (no level manager,
    // no level number, no scenes listed, a scene that is not in the build).
    static std::string WhyNoLevel();
    static std::shared_ptr<AsyncOperation> LoadLevelAsync();
    static void LoadLevel();
    static void NextLevel();
    static void RestartLevel();

    void Awake() override;
    void OnDestroy() override;

    std::vector<std::string> allScenes;

private:
    static const std::string* SelectedScene();
};

// Reloads and loads scenes; nothing in the game calls these, they are for controls and tools.
class SceneLoader : public Asset {
public:
    static void ReloadScene();
    static void LoadScene(int sceneBuildIndex);
    static void LoadScene(const std::string& sceneName);
};

// Wipes every saved key and starts again from the boot scene.
class GameResetter : public Component {
public:
    void ResetGame();
};

}  // namespace furrow
