/*
 * Builds a short list of possible content folders from the executable's path and takes the first
 * that is a directory. Error codes are used so that a failed lookup rules a candidate out rather
 * than throwing.
 */
#include "app/ContentLocation.h"

#include <system_error>
#include <vector>

namespace furrow {

std::filesystem::path RunningExecutable() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : self;
}

std::filesystem::path FindContentDir(const std::filesystem::path& executable) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    std::error_code ec;
    if (!executable.empty()) {
        const fs::path dir = fs::weakly_canonical(executable, ec).parent_path();
        candidates.push_back(dir / "content");
        candidates.push_back(
            (dir.parent_path() / "share" / "furrow" / "content").lexically_normal());
        // The source tree must stay last: an earlier existing folder wins, and the last entry is
        // what gets returned when none exists.
        if (!ec && fs::equivalent(dir, fs::path(FURROW_BUILD_TREE), ec))
            candidates.push_back(fs::path(FURROW_SOURCE_DIR) / "content");
    } else {
        candidates.push_back(fs::path(FURROW_SOURCE_DIR) / "content");
    }
    for (const fs::path& c : candidates)
        if (fs::is_directory(c, ec)) return c;
    return candidates.back();
}

}  // namespace furrow
