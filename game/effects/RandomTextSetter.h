#pragma once
// Shows a random one of its strings each time it is enabled (on a UI text, or a world text).
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace furrow {

class RandomTextSetter : public Component {
public:
    std::vector<std::string> strings;

    Ref<Text> text;
    Ref<TextMesh> worldText;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace furrow
