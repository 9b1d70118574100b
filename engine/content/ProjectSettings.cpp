/*
 * Provides the defaults and name lookups of a single settings object that is created on first use.
 */
#include "engine/content/ProjectSettings.h"

#include <algorithm>

namespace furrow {

ProjectSettings::ProjectSettings() {
    layers[0] = "Default";
    // All bits set: every pair of layers collides until a mask is changed.
    collisionMasks.fill(0xFFFFFFFFu);
}

ProjectSettings& ProjectSettings::Current() {
    static ProjectSettings settings;
    return settings;
}

int ProjectSettings::LayerIndex(std::string_view name) const {
    // Unnamed slots are skipped, so an empty name gives -1.
    for (size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace furrow
