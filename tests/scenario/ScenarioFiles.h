#pragma once
// What the scenario tests share when they run the real executable: its outcome and the files
// it leaves behind.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace furrow::testing {

struct Outcome {
    int exitCode;
    std::string out, err;
};

// The whole file as bytes (empty when it is missing).
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace furrow::testing
