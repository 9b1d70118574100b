#pragma once

namespace furrow {

// Tool kinds, the tools, their manager and the vehicle's selector, once per process.
void RegisterToolTypes();

}  // namespace furrow
