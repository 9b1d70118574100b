#pragma once
// The key-value store of the running engine, as game code reads and writes it. Writes land in
// memory at once and reach disk with the frame's commit (or at once on Save, pause and quit).
#include <string>
#include <string_view>

namespace furrow::Prefs {

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
// False only when the store cannot take writes at all.
bool SetInt(std::string_view key, int value);
bool SetFloat(std::string_view key, float value);
bool SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();
// Commits to disk now; false if the commit failed (the values stay in memory for the next one).
bool Save();

}  // namespace furrow::Prefs
