#pragma once

namespace furrow {

// The station framework, its visuals and the sell station.
void RegisterStationTypes();

}  // namespace furrow
