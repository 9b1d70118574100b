#pragma once
// Text from outside (stored key names, store errors, content values) made fit for one terminal
// line: control bytes and invalid UTF-8 become \xNN, and anything past maxBytes is cut with a
// note of how much was left out.
#include <cstddef>
#include <string>
#include <string_view>

namespace furrow {

inline constexpr std::size_t kPrintableDefaultMax = 400;

std::string PrintableText(std::string_view text, std::size_t maxBytes = kPrintableDefaultMax);

}  // namespace furrow
