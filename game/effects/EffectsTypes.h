#pragma once

namespace furrow {

// Effects, followers and geometry helpers, and the catching and stacking kits.
void RegisterEffectsTypes();

}  // namespace furrow
