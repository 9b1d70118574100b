#pragma once

namespace furrow {

// The resource purchaser and its board.
void RegisterPurchaseTypes();

}  // namespace furrow
