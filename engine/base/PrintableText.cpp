/*
 * Turns arbitrary bytes into text for a terminal by walking the input one character at a time.
 * Utf8Length decides whether a multi-byte character may pass whole; a byte it rejects is escaped
 * alone, and the scan resumes at the next byte.
 */
#include "engine/base/PrintableText.h"

#include <algorithm>
#include <cstdint>

namespace furrow {
namespace {

// Length of the valid UTF-8 sequence starting at text[i], or 0 if there is none.
std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
    const std::uint8_t b = byte(i);
    std::size_t n = 0;
    std::uint32_t min = 0;
    std::uint32_t cp = 0;
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2, min = 0x80, cp = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3, min = 0x800, cp = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4, min = 0x10000, cp = b & 0x07u;
    } else {
        return 0;
    }
    if (i + n > text.size()) return 0;
    for (std::size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3Fu);
    }
    // The minimum refuses overlong forms: E0 80 80 decodes to 0, below 0x800. ED A0 80 decodes to
    // 0xD800, a surrogate, and is refused too.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    // C1 controls move the terminal as much as C0 ones.
    if (cp >= 0x80 && cp <= 0x9F) return 0;
    return n;
}

}  // namespace

std::string PrintableText(std::string_view text, std::size_t maxBytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 16);
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<std::uint8_t>(text[i]);
        std::size_t take = 1;
        std::string piece;
        if (b >= 0x20 && b < 0x7F) {
            piece.assign(1, static_cast<char>(b));
        } else if (b >= 0x80 && (take = Utf8Length(text, i)) > 0) {
            piece.assign(text.substr(i, take));
        } else {
            take = 1;
            piece = {'\\', 'x', kHex[b >> 4], kHex[b & 0xF]};
        }
        // Pieces are never split, and the closing note is not counted in maxBytes. With a limit of
        // 4, "ab" and a newline give "ab... (1 more bytes)", since the four-byte escape would make
        // 6.
        if (out.size() + piece.size() > maxBytes) break;
        out += piece;
        i += take;
    }
    if (i < text.size()) out += "... (" + std::to_string(text.size() - i) + " more bytes)";
    return out;
}

}  // namespace furrow
