#pragma once

namespace furrow {

// Item kinds and their provider, the inventories, their storing managers and connector.
void RegisterInventoryTypes();

}  // namespace furrow
