#pragma once
// A picker worker's train: hung higher, at the worker's own hitch points; no camera.
#include "game/produce/CartManager.h"

namespace furrow {

class WorkerCartManager : public CartManager {
public:
    void AddCart() override;
};

}  // namespace furrow
