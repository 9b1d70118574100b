#pragma once

namespace furrow {

// Registers the navigation component types, once per process.
void RegisterNavigationTypes();

}  // namespace furrow
