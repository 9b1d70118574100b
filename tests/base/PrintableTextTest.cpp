/*
 * Compares the escaped form of a text with the expected one: control bytes and bytes that are not
 * valid UTF-8 turn into \x and two hex digits, and the rest passes unchanged. With a limit, the
 * text is cut and the number of input bytes left out is added.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/PrintableText.h"

namespace furrow {
namespace {

TEST(PrintableText, EscapesWhatWouldMoveTheTerminalAndKeepsTheRest) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain text: 1/2", "plain text: 1/2"},
        {"\x1b[2J\a\n\r\t\x7f", "\\x1b[2J\\x07\\x0a\\x0d\\x09\\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},                     // UTF-8 stays
        {"\xff\xfe \xc3\x28 \xe2\x82", "\\xff\\xfe \\xc3( \\xe2\\x82"},               // broken sequences
        {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},                      // overlong, surrogate
        {"\xc2\x9b[31m", "\\xc2\\x9b[31m"},                                           // C1 control
        {std::string("nul\0byte", 8), "nul\\x00byte"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.in), c.out) << c.in;
}

TEST(PrintableText, CutsLongTextAndSaysHowMuchWasLeftOut) {
    // The limit covers the text before the dots, not the note after it: 200000 - 100 = 199900.
    const std::string cut = PrintableText(std::string(200000, 'x'), 100);
    EXPECT_EQ(cut, std::string(100, 'x') + "... (199900 more bytes)");
    // Never in the middle of an escape or a character.
    EXPECT_EQ(PrintableText("ab\x1b", 4), "ab... (1 more bytes)");
    // The second character needs two bytes and only one is left, so both are dropped and counted.
    EXPECT_EQ(PrintableText("a\xc3\xa9", 2), "a... (2 more bytes)");
}

}  // namespace
}  // namespace furrow
