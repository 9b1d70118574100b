/*
 * Forwards each preference call to the running engine's key-value store. The store is looked up
 * anew every time and nothing is cached here, so calls follow whichever engine is current.
 */
#include "engine/platform/Prefs.h"

#include "engine/storage/KeyValueStore.h"
#include "engine/time/Engine.h"

namespace furrow::Prefs {
namespace {
// Hands out a reference and has no branch for a missing engine, so use these functions only while
// one is running.
KeyValueStore& Store() { return Engine::Current().Store(); }
}  // namespace

int GetInt(std::string_view key, int defaultValue) { return Store().GetInt(key, defaultValue); }
float GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat(key, defaultValue); }
std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
bool SetInt(std::string_view key, int value) { return Store().SetInt(key, value); }
bool SetFloat(std::string_view key, float value) { return Store().SetFloat(key, value); }
bool SetString(std::string_view key, std::string_view value) { return Store().SetString(key, value); }
bool HasKey(std::string_view key) { return Store().HasKey(key); }
void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void DeleteAll() { Store().DeleteAll(); }
bool Save() { return Store().Flush(); }

}  // namespace furrow::Prefs
