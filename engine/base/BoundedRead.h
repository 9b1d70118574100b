#pragma once
// Reads a whole input file, but never more than a limit: a name that leads to /dev/zero or to
// a runaway file is refused instead of eating memory.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace furrow {

// The bytes, or nullopt with a one-line reason ("cannot open the file", "larger than N MB").
std::optional<std::string> ReadBounded(const std::filesystem::path& file, std::size_t maxBytes, std::string& error);

}  // namespace furrow
