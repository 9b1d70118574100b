#pragma once

namespace furrow {

void RegisterUpgradeTypes();

}  // namespace furrow
