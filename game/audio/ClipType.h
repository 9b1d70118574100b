#pragma once
#include <string_view>

namespace furrow {

// Which pool of the audio manager a sound plays in.
enum class ClipType { music = 0, sfx = 1 };

// The enumeration's names, which also name the pools' objects.
inline std::string_view ClipTypeName(ClipType type) {
    switch (type) {
        case ClipType::music:
            return "music";
        case ClipType::sfx:
            return "sfx";
    }
    return "unknown";
}

}  // namespace furrow
