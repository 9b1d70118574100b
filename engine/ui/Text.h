#pragma once
// A UI text. Until the renderer draws it, it carries the string and colour the game writes.
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace furrow {

class Text : public Component {
public:
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    std::string text;
    Color color = Color{1, 1, 1, 1};
    float fontSize = 32.0f;
};

}  // namespace furrow
