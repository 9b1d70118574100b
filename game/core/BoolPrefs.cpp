/*
 * Stores booleans as integers and turns a write that throws a standard exception into a false
 * result.
 */
#include "game/core/BoolPrefs.h"

#include <exception>

#include "engine/platform/Prefs.h"

namespace furrow {

bool SetBool(std::string_view key, bool value) {
    try {
        return Prefs::SetInt(key, value ? 1 : 0);
    } catch (const std::exception&) {
        return false;
    }
}

bool GetBool(std::string_view key) { return Prefs::GetInt(key, 0) == 1; }

bool GetBool(std::string_view key, bool defaultValue) {
    // The default takes the same 1 or 0 form, so a missing key passes the same test as a stored
    // one.
    return Prefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

}  // namespace furrow
