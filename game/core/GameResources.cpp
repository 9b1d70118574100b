/*
 * Moves the int and float values to and from Prefs, and raises the full notice as part of saving
 * the player's count.
 */
#include "game/core/GameResources.h"

#include "engine/platform/Prefs.h"

namespace furrow {

// Reads only: a default written here would pin today's content into every save.
int IntResourceStorage::Load(const std::string& key, int defaultValue) {
    return Prefs::GetInt(key, defaultValue);
}
void IntResourceStorage::Save(const std::string& key, int value) { Prefs::SetInt(key, value); }

float FloatResourceStorage::Load(const std::string& key, float defaultValue) {
    return Prefs::GetFloat(key, defaultValue);
}
void FloatResourceStorage::Save(const std::string& key, float value) { Prefs::SetFloat(key, value); }

void PlayerResourceCount::SaveValue() {
    Save(StoredKey(), _value);
    if (IsResourceFull() && OnResourceGetFull.HasListeners()) OnResourceGetFull.Invoke();
}

// OnResourceGetFull is static and outlives this object, so its listeners are dropped here besides
// those the base class clears.
void PlayerResourceCount::ClearEvents() {
    OnResourceGetFull.Clear();
    GameResource<int>::ClearEvents();
}

// Reaching the capacity is enough: with a capacity of 20, counts of 20 and 25 are full and 19 is
// not.
bool PlayerResourceCount::IsResourceFull() { return Value() >= PlayerMaxCapacity::Value(); }

}  // namespace furrow
