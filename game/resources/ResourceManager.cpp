/*
 * Keeps counted packs in a list and mirrors that list as JSON text in the preferences. Adding or
 * removing raises the carrier's events and then calls Changed, which saves unless a load is
 * running. Loading runs the text through ParseStored, turns ids into kinds through the database
 * and feeds them to the ordinary AddResource. Start has to load before any save can take effect.
 */
#include "game/resources/ResourceManager.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Transform.h"

namespace furrow {
namespace {

using Json = nlohmann::ordered_json;
using Stored = ResourcePack::SerializableResourcePack;

// What the stored text holds. nullopt: not the expected shape; an empty optional list inside
// means the text had no "list" (nothing to load).
struct StoredList {
    // Tells a text without "list" from one with an empty list: the first leaves the packs alone,
    // the second clears them.
    bool hasList = false;
    std::vector<Stored> list;
};

std::optional<StoredList> ParseStored(const std::string& text) {
    StoredList out;
    // Empty text means nothing is stored. The parser would reject it, and it would be treated as
    // damaged.
    if (text.empty()) return out;
    // With exceptions off, a syntax error gives a discarded value, which the object check below
    // turns away.
    const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    const auto list = doc.find("list");
    if (list == doc.end()) return out;
    if (!list->is_array()) return std::nullopt;
    out.hasList = true;
    for (const Json& entry : *list) {
        // One bad entry refuses the whole text, so LoadResources sets it aside complete instead of
        // loading a part.
        if (!entry.is_object()) return std::nullopt;
        const auto id = entry.find("id");
        const auto count = entry.find("count");
        if (id == entry.end() || !id->is_string()) return std::nullopt;
        if (count == entry.end() || !count->is_number_integer()) return std::nullopt;
        // Each form is compared in its own type, since a huge unsigned value read as int64_t could
        // turn negative and pass. 2147483647 is kept, 2147483648 refused.
        if (count->is_number_unsigned()
                ? count->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                : (count->get<int64_t>() < std::numeric_limits<int>::min() ||
                   count->get<int64_t>() > std::numeric_limits<int>::max()))
            return std::nullopt;
        out.list.emplace_back(id->get<std::string>(), count->get<int>());
    }
    return out;
}

}  // namespace

ResourcePack* ResourceManager::Find(const ResourceInfo* info) const {
    for (const auto& pack : resources)
        if (pack->resourceInfo.Get() == info) return pack.get();
    return nullptr;
}

void ResourceManager::AddResource(ResourceInfo* info, int count, const Vector3& position,
                                  bool discreet) {
    ResourcePack* pack = Find(info);
    if (!pack) {
        resources.push_back(std::make_shared<ResourcePack>(info, 0));
        pack = resources.back().get();
        // Listeners hear of a new kind twice: here with its pack at 0, and below with the count
        // added.
        ResourcesUpdated.Invoke();
    }
    pack->count += count;
    if (!discreet) ResourceAdded.Invoke(pack, position);
    ResourcesUpdated.Invoke();
    Changed();
}

void ResourceManager::AddResource(ResourceInfo* info, int count, bool discreet) {
    AddResource(info, count, transform()->Position(), discreet);
}

void ResourceManager::AddResource(ResourceInfo* info, int count) {
    AddResource(info, count, transform()->Position(), false);
}

void ResourceManager::RemoveResource(ResourceInfo* info, int count) {
    ResourcePack* pack = Find(info);
    if (!pack) return;
    pack->count -= count;
    // An overdraw is not refused: 3 held less 5 gives -2, and the pack leaves the list just as it
    // does at 0. The erase may free the pack, so it is not used afterwards.
    if (pack->count <= 0)
        resources.erase(std::find_if(resources.begin(), resources.end(),
                                     [pack](const ResourcePackPtr& p) { return p.get() == pack; }));
    ResourcesUpdated.Invoke();
    Changed();
}

int ResourceManager::GetResourceCount(ResourceInfo* info) const {
    const ResourcePack* pack = Find(info);
    return pack ? pack->count : 0;
}

bool ResourceManager::HasResource(ResourceInfo* info, int count) const {
    return GetResourceCount(info) >= count;
}

// Saving managers without a provider all get "resources_", so each needs its own id to keep its
// own list.
std::string ResourceManager::SaveKey() const {
    if (!save) return {};
    const IDProvider* provider = idProvider.Get();
    return "resources_" + (provider ? provider->ID() : std::string());
}

void ResourceManager::Start() { LoadResources(); }

// LoadResources adds entry by entry; a save in between would store a half-loaded list.
void ResourceManager::Changed() {
    if (!loading_) SaveResources();
}

void ResourceManager::LoadResources() {
    // Set before the early returns, because SaveResources does nothing without it: after a refused
    // text, later changes must still be stored.
    loaded_ = true;
    if (!save) return;
    const std::string key = SaveKey();
    const std::string text = Prefs::GetString(key);
    std::optional<StoredList> stored = ParseStored(text);
    if (!stored) {
        const std::string aside = key + ".corrupt";
        // The copy is written before the key is deleted, so the text is at no point without a
        // place.
        Prefs::SetString(aside, text);
        Prefs::DeleteKey(key);
        log::EngineWarning("resources '" + key + "' are not a stored list of packs; kept them under '" +
                           aside + "' and started empty");
        return;
    }
    if (!stored->hasList) return;
    loading_ = true;
    resources.clear();
    const ResourceInfoDatabase* database = resourceInfoDatabase.Get();
    // Entries with the same id add up: counts of 2 and 3 become one pack of 5.
    for (const Stored& entry : stored->list)
        if (ResourceInfo* kind = database ? database->FindById(entry.id) : nullptr)
            AddResource(kind, entry.count, true);
    loading_ = false;
    // Needed for an empty stored list too, where the clear above changed the packs but no
    // AddResource ran.
    ResourcesUpdated.Invoke();
}

void ResourceManager::SaveResources() {
    if (!save || !loaded_) return;
    // A pack whose kind is gone blocks the whole save: a partial list would lose it for good.
    for (const auto& pack : resources)
        if (!pack->resourceInfo) return;
    Json list = Json::array();
    for (const auto& pack : resources) {
        const Stored s = pack->GetSerializable();
        Json entry = Json::object();
        entry["id"] = s.id;
        entry["count"] = s.count;
        list.push_back(std::move(entry));
    }
    Json doc = Json::object();
    doc["list"] = std::move(list);
    text_ = doc.dump();
    Prefs::SetString(SaveKey(), text_);
}

// Also stores counts that were set directly on a shared pack, which do not pass through Changed.
void ResourceManager::OnDestroy() { SaveResources(); }

void ResourceManager::OnApplicationPause(bool paused) {
    if (paused) SaveResources();
}

void ResourceManager::OnApplicationQuit() { SaveResources(); }

}  // namespace furrow
