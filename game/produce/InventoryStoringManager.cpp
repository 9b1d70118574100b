/*
 * Saves an Inventory component's counts in Prefs as one JSON object and loads them back in Awake.
 * Every save rewrites the whole object, on pause, quit and destruction, and after each change if
 * saveOnInventoryChanges is set. Text that fails to parse is set aside under a second key, and the
 * inventory is left as it was.
 */
#include "game/produce/InventoryStoringManager.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/base/Log.h"
#include "engine/platform/Prefs.h"

namespace furrow::Tamarind::Inventory {
namespace {

// ordered_json: the stored text lists the items in the inventory's order, and reading it back
// must keep the document's order.
using Json = nlohmann::ordered_json;

std::optional<Inventory::ItemCounts> ParseCounts(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // fails the next check.
    Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return std::nullopt;
    Inventory::ItemCounts counts;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const Json& v = it.value();
        // Tested first because is_number_integer is also true for unsigned values:
        // 18446744073709551615 read as int64_t would become -1 and pass the range test below.
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
                return std::nullopt;
        } else if (v.is_number_integer()) {
            int64_t n = v.get<int64_t>();
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                return std::nullopt;
        } else {
            // One fraction, string, boolean or null rejects the whole document, so a partly read
            // inventory is never returned.
            return std::nullopt;
        }
        counts.emplace_back(it.key(), v.get<int>());
    }
    return counts;
}

}  // namespace

void InventoryStoringManager::Awake() {
    m_inventory = GetComponent<Inventory>();
    if (!m_inventory) return;
    if (saveOnInventoryChanges) {
        m_inventory->ItemValueChangedEvent.Add(
            this, &InventoryStoringManager::SaveValueOnInventoryChanges);
        subscribed_ = true;
    }
    Load();
}

void InventoryStoringManager::Load() {
    if (!Prefs::HasKey(inventoryPrefsKey)) return;
    const std::string text = Prefs::GetString(inventoryPrefsKey);
    std::optional<Inventory::ItemCounts> counts = ParseCounts(text);
    if (!counts) {
        // Deleting the key lets the player's defaults be seeded; the text stays recoverable.
        const std::string aside = inventoryPrefsKey + ".corrupt";
        // Copied aside before the key is deleted, so the text is under at least one key
        // throughout.
        Prefs::SetString(aside, text);
        Prefs::DeleteKey(inventoryPrefsKey);
        log::EngineWarning("inventory '" + inventoryPrefsKey +
                           "' is not a JSON object of integers; kept it under '" + aside +
                           "' and started from defaults");
        recovered_ = true;
        return;
    }
    // A count below zero is a damaged save, not a debt: it reads as nothing.
    int negative = 0;
    for (auto& [name, count] : *counts)
        if (count < 0) {
            ++negative;
            count = 0;
        }
    if (negative > 0)
        log::EngineWarning("inventory '" + inventoryPrefsKey + "' held " + std::to_string(negative) +
                           " negative counts; read them as 0");
    // Add sums onto what is already held: 5 saved over 2 held gives 7, so a second Load would
    // double the counts. With saving on change, each Add also calls Save, which cannot disturb
    // this loop because counts is a local copy.
    for (const auto& [name, count] : *counts) m_inventory->Add(name, count);
}

void InventoryStoringManager::Save() {
    const Inventory* inventory = m_inventory.Get();
    if (!inventory) return;
    Json doc = Json::object();
    // Names at count 0 are written too, which keeps their place in the order after a reload.
    for (const auto& [name, count] : inventory->InventoryItems()) doc[name] = count;
    Prefs::SetString(inventoryPrefsKey, doc.dump());
}

void InventoryStoringManager::SaveValueOnInventoryChanges(const std::string&, int, int,
                                                          furrow::Transform*) {
    Save();
}

void InventoryStoringManager::OnDestroy() {
    Save();
    // The inventory may be gone by now, so it is checked before unsubscribing.
    if (subscribed_ && m_inventory)
        m_inventory->ItemValueChangedEvent.Remove(
            this, &InventoryStoringManager::SaveValueOnInventoryChanges);
    subscribed_ = false;
}

void InventoryStoringManager::OnApplicationPause(bool paused) {
    // A mobile system may end a paused app without a quit call, so this can be the last chance to
    // save.
    if (paused) Save();
}

void InventoryStoringManager::OnApplicationQuit() {
    Save();
}

}  // namespace furrow::Tamarind::Inventory
