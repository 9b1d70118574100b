#pragma once

namespace furrow {

// The inventory counter row, its counters and the cash label.
void RegisterHudTypes();

}  // namespace furrow
