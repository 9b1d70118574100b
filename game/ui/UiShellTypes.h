#pragma once

namespace furrow {

// Panels, the settings widgets and the debug menu.
void RegisterUiShellTypes();

}  // namespace furrow
