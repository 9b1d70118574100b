#pragma once
// Where the game's content is when --content names none: a `content` folder next to the
// executable, else the share folder of the prefix it was installed into
// (<prefix>/bin/furrow reads <prefix>/share/furrow/content). Only the build tree's own
// executable falls back to the source tree, so an installed game never reads a checkout.
#include <filesystem>

namespace furrow {

// The running executable's path (empty when the platform cannot tell).
std::filesystem::path RunningExecutable();
// The first folder of the list above that exists; the last candidate when none does, so that
// the error names a folder the game looked for.
std::filesystem::path FindContentDir(const std::filesystem::path& executable);

}  // namespace furrow
