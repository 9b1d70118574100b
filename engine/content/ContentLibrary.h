#pragma once
// Everything the content folder holds, loaded once at start-up and validated before anything
// runs: project settings, data assets, templates, and the scenes of the build list (parsed into
// prototypes; loading a scene copies its prototype). References are resolved in a second pass,
// after every object and asset exists. Any fault is a ContentError naming file and JSON path.
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/World.h"

namespace furrow {

class GameObject;
class Transform;
struct PersistentCall;
class FieldReader;

class LoadSession {
public:
    struct Pending {
        int scope;
        std::string file, path, text;
        std::function<std::string(Object*)> assign;
    };
    struct PendingCall {
        int scope;
        std::string file, path, target;
        PersistentCall* call;
    };
    std::vector<Pending> references;
    std::vector<PendingCall> calls;
};

class ContentLibrary {
public:
    explicit ContentLibrary(World& world);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    static ContentLibrary* Current();

    // Reads <dir>/project.json, every file under assets/ and templates/, and the scenes of the
    // build list from scenes/; resolves references; fills the project settings and the world's
    // build list.
    void LoadDirectory(const std::filesystem::path& dir);

    // The pieces, for tests and tools. Call ResolveReferences after adding.
    void AddAssets(const nlohmann::json& doc, const std::string& file);
    GameObject* AddTemplate(const std::string& name, const nlohmann::json& doc, const std::string& file);
    void AddScene(const std::string& name, const nlohmann::json& doc, const std::string& file);
    void ResolveReferences();
    // Scene entries that copy the named scenes' prototypes.
    std::vector<SceneEntry> MakeBuildList(const std::vector<std::string>& names) const;

    Asset* FindAsset(std::string_view name) const;
    template <class T>
    T* GetAsset(std::string_view name) const {
        return dynamic_cast<T*>(FindAsset(name));
    }
    GameObject* FindTemplate(std::string_view name) const;
    const std::vector<std::unique_ptr<Asset>>& Assets() const { return assets_; }

    static nlohmann::json ReadJsonFile(const std::filesystem::path& path, const std::string& shown);

private:
    struct ScopeInfo {
        std::string file;
        std::vector<GameObject*> roots;
    };
    GameObject* ReadObject(const nlohmann::json& j, FieldReader& r, Transform* parent);
    void ReadComponent(GameObject* go, const nlohmann::json& j, FieldReader& r);
    Object* ResolveText(int scope, const std::string& text, std::string& error) const;
    void LoadProject(const nlohmann::json& doc, const std::string& file);

    World& world_;
    LoadSession session_;
    std::vector<ScopeInfo> scopes_;
    std::vector<std::unique_ptr<Asset>> assets_;
    std::unordered_map<std::string, Asset*> assetsByName_;
    std::unordered_map<std::string, GameObject*> templates_;
    std::unordered_map<std::string, int> sceneScopes_;
};

}  // namespace furrow
