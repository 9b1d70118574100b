#pragma once

namespace furrow {

// The cart train and the "max" badge shown when it is full.
void RegisterCartTypes();

}  // namespace furrow
