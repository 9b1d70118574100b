#pragma once

namespace furrow {

// State machines, pools, pooled effects and delayed actions, once per process.
void RegisterCoreKitTypes();

}  // namespace furrow
