/*
 * Names the three kinds of farm work that a tool can do.
 */
#pragma once

namespace furrow {

enum class ToolType { Harvester = 0, Seeder = 1, Waterer = 2 };

}  // namespace furrow
