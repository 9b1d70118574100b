#pragma once
// What store_crash_child writes, shared with the test that checks it.
#include <string>

namespace furrow::test {

constexpr int kCrashChildSlots = 50;

// The string written in frame i: JSON-like text a few KiB long, different every frame, so
// that a frame spans several pages and a torn write could not pass for a whole one.
inline std::string CrashChildText(int frame) {
    std::string text = "{\"frame\": " + std::to_string(frame) + ", \"pad\": \"";
    const int length = 1000 + (frame * 37) % 3000;
    for (int j = 0; j < length; ++j) text += static_cast<char>('a' + (frame + j) % 26);
    text += "\"}";
    return text;
}

}  // namespace furrow::test
