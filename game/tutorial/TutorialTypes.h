#pragma once

namespace furrow {

void RegisterTutorialTypes();

}  // namespace furrow
