#pragma once
// Scales its object uniformly; for controls and animations wired in content.
#include "engine/scene/Component.h"

namespace furrow {

class PlayerScaler : public Component {
public:
    void SetScale(float scale);
};

}  // namespace furrow
