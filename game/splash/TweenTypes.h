#pragma once

namespace furrow {

// The tweeners and the material property lerpers, once per process.
void RegisterTweenTypes();

}  // namespace furrow
