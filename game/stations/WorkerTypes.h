#pragma once

namespace furrow {

// The farm worker, its states and its timed action, once per process.
void RegisterWorkerTypes();

}  // namespace furrow
