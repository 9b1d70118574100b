#pragma once
// A data asset: shared data loaded from content once per run; it outlives every scene and is
// never freed by game code. Assets compare by identity.
#include "engine/scene/Object.h"

namespace furrow {

class Asset : public Object {
public:
    ~Asset() override = default;
};

}  // namespace furrow
