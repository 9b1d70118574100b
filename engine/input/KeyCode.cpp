/*
 * Translates between KeyCode values and the key names used in content, through one table indexed
 * by the enumerator's value.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace furrow {
namespace {

// Built once on first use, so the string views handed out by KeyCodeName stay valid.
const std::array<std::string, static_cast<size_t>(KeyCode::Count)>& Names() {
    static const auto names = [] {
        std::array<std::string, static_cast<size_t>(KeyCode::Count)> n;
        n[static_cast<size_t>(KeyCode::None)] = "None";
        const char* fixed[] = {"Space", "Return", "Escape", "Backspace", "Tab", "UpArrow", "DownArrow", "LeftArrow",
                               "RightArrow"};
        // These names are assigned by counting up from Space, so their order must match the enum;
        // 'C' below lands at A + 2 in the same way.
        size_t i = static_cast<size_t>(KeyCode::Space);
        for (const char* f : fixed) n[i++] = f;
        for (char c = 'A'; c <= 'Z'; ++c) n[static_cast<size_t>(KeyCode::A) + static_cast<size_t>(c - 'A')] = std::string(1, c);
        for (int d = 0; d <= 9; ++d) n[static_cast<size_t>(KeyCode::Alpha0) + static_cast<size_t>(d)] = "Alpha" + std::to_string(d);
        for (int f = 1; f <= 12; ++f) n[static_cast<size_t>(KeyCode::F1) + static_cast<size_t>(f - 1)] = "F" + std::to_string(f);
        return n;
    }();
    return names;
}

}  // namespace

KeyCode KeyCodeFromName(std::string_view name) {
    const auto& names = Names();
    // Starts after None, which is also the result for an unknown name.
    for (size_t i = 1; i < names.size(); ++i)
        if (names[i] == name) return static_cast<KeyCode>(i);
    return KeyCode::None;
}

std::string_view KeyCodeName(KeyCode key) {
    size_t i = static_cast<size_t>(key);
    // Count and larger values fall outside the table and read as "None".
    return i < Names().size() ? std::string_view(Names()[i]) : std::string_view("None");
}

}  // namespace furrow
