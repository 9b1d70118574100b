#pragma once

namespace furrow {

// The splasher, the splash handler, the splash objects and the splash data, once per process.
void RegisterSplashTypes();

}  // namespace furrow
