#pragma once

namespace furrow {

// The farm worker, its states, its timed action and its station, once per process.
void RegisterWorkerTypes();

}  // namespace furrow
