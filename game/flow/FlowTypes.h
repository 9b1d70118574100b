#pragma once

namespace furrow {

// Boot, loading and level flow.
void RegisterFlowTypes();

}  // namespace furrow
