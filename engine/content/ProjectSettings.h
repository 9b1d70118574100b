#pragma once
// Project-wide settings from content/project.json: the build list, layer and tag names, the
// fixed step, and the layer collision matrix.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace furrow {

struct ProjectSettings {
    std::vector<std::string> buildList;  // index 0 is the boot scene
    std::array<std::string, 32> layers{};
    std::vector<std::string> tags{"Untagged", "Player", "Farm", "UICanvas", "MainCamera"};
    float fixedTimestep = 1.0f / 60.0f;
    int targetFrameRate = 60;
    // Bit j of collisionMasks[i]: layers i and j collide (and report triggers).
    std::array<uint32_t, 32> collisionMasks{};

    ProjectSettings();
    static ProjectSettings& Current();

    // -1 when unknown.
    int LayerIndex(std::string_view name) const;
    bool HasTag(std::string_view tag) const;
};

}  // namespace furrow
