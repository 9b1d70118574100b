/*
 * Reads in 64 KB pieces and checks the running total before keeping each one, so the limit holds
 * without asking for the file's size.
 */
#include "engine/base/BoundedRead.h"

#include <fstream>

namespace furrow {

std::optional<std::string> ReadBounded(const std::filesystem::path& file, std::size_t maxBytes, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    std::string bytes;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last, short read ends the loop, but its bytes still count and are appended first.
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > maxBytes) {
            error = "the file is larger than " + std::to_string(maxBytes / (1024 * 1024)) + " MB";
            return std::nullopt;
        }
        bytes.append(buffer, got);
    }
    if (in.bad()) {
        error = "cannot read the file";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace furrow
