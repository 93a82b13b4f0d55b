// Reading window templates: what a well-formed text gives, and which texts are refused.
#include "platform/runtime/WindowTemplate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::ParseWindowTemplates;

// Resource lookup handed to the parser: "IMAGE" yields four bytes, "LICENCE" yields five, and any
// other name yields nullopt, which the "missing resource" case below needs in order to be refused.
std::optional<std::vector<std::uint8_t>> FakeResource(const std::string& name)
{
    if (name == "IMAGE")
        return std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'};
    // The CR LF bytes are kept raw, so the panel's "text@LICENCE" property must come back with
    // them as they are, as checked at the panel's fourth property.
    if (name == "LICENCE")
        return std::vector<std::uint8_t>{0xD0, 0xED, '\r', '\n', 'x'};
    return std::nullopt;
}

// One text covers a comment line, a blank line, CR LF and bare LF endings, trailing spaces after a
// quoted text, and a control naming a parent that is only declared later.
TEST(WindowTemplate, ReadsWindowsControlsValuesAndBindings)
{
    // A GBK name, a panel declared after the controls it holds, every kind of value.
    const std::string text =
        "# comment\r\n"
        "window 1 \xD6\xF7\xB4\xB0\xBF\xDA self 99 place 50 50 510 397\r\n"
        "  on 0 OnCreated\r\n"
        "\r\n"
        "control 3 inner ButtonEx parent \xCD\xE2\xD0\xCE\xBF\xF2 place 432 17 64 30\r\n"
        "  set 8 \"\xE4\xAF\xC0\xC0...\"\r\n"
        "  on 0 OnClicked\r\n"
        "control 6 \xCD\xE2\xD0\xCE\xBF\xF2 ShapeframeEx parent window place 0 336 510 64\r\n"
        "  set 9 #A0808080\r\n"
        "  set 10 -32627\r\n"
        "  set 12 @IMAGE\r\n"
        "  set 13 text@LICENCE\r\n"
        "  set 14 \"a\\\\b\\\"c\\r\\n\\t\"   \r\n"
        "  on -1 OnPressed\r\n"
        "window 2 second self 7 place 0 0 10 20 hidden\n";
    // A refused text gives an empty result, so the result is checked before it is dereferenced.
    const auto windows = ParseWindowTemplates(text, FakeResource);
    ASSERT_TRUE(windows);
    ASSERT_EQ(windows->size(), 2u);

    // Windows come back in the order of the text, so index 0 is the first "window" record.
    const platform::WindowTemplate& main = (*windows)[0];
    EXPECT_EQ(main.number, 1);
    EXPECT_EQ(main.name, "\xD6\xF7\xB4\xB0\xBF\xDA");
    EXPECT_EQ(main.self, 99);
    EXPECT_EQ(main.width, 510);
    EXPECT_EQ(main.height, 397);
    // No "hidden" word follows the window's place, so it stays visible.
    EXPECT_TRUE(main.visible);
    ASSERT_EQ(main.events.size(), 1u);
    EXPECT_EQ(main.events[0].routine, "OnCreated");

    // Controls keep text order: the button comes first even though its parent panel is declared
    // after it.
    ASSERT_EQ(main.controls.size(), 2u);
    const platform::ControlTemplate& inner = main.controls[0];
    EXPECT_EQ(inner.type, "ButtonEx");
    EXPECT_EQ(inner.parent, "\xCD\xE2\xD0\xCE\xBF\xF2");
    // Each property is a pair whose second member is the value; a quoted text comes back without
    // its quotes.
    EXPECT_EQ(inner.properties.at(0).second.AsText().str(), "\xE4\xAF\xC0\xC0...");
    EXPECT_EQ(inner.events.at(0).event, 0);

    const platform::ControlTemplate& panel = main.controls[1];
    // A parent written as "window" is stored as an empty name, meaning the window itself.
    EXPECT_EQ(panel.parent, "");
    EXPECT_EQ(panel.top, 336);
    ASSERT_EQ(panel.properties.size(), 5u);
    // "#A0808080" is read as hex and its bits kept in a signed 32-bit value; 0xA0808080 is above
    // INT32_MAX, so the expected value is negative.
    EXPECT_EQ(panel.properties[0].second.AsInt(), static_cast<std::int32_t>(0xA0808080u));
    EXPECT_EQ(panel.properties[1].second.AsInt(), -32627);
    // "@IMAGE" takes the resource's bytes as they are: the four bytes of the lookup.
    EXPECT_EQ(panel.properties[2].second.AsBytes().size(), 4u);
    EXPECT_EQ(panel.properties[3].second.AsText().str(), "\xD0\xED\r\nx");
    // The escapes \\, \", \r, \n and \t are decoded, giving the nine characters a, backslash, b,
    // quote, c, CR, LF and tab.
    EXPECT_EQ(panel.properties[4].second.AsText().str(), "a\\b\"c\r\n\t");
    // Event numbers may be negative, as "on -1" shows.
    EXPECT_EQ(panel.events.at(0).event, -1);

    // The second window ends in "hidden" on a line with a bare LF ending.
    EXPECT_FALSE((*windows)[1].visible);
    EXPECT_EQ((*windows)[1].self, 7);
}

// GBK lead byte 0x81 followed by 0x5C must be read as one character, or the 0x5C would escape the
// closing quote and leave the text unterminated.
TEST(WindowTemplate, SecondByteOfADoubleByteCharacterIsNoEscape)
{
    // 0x81 0x5C is one GBK character; its second byte must not escape the closing quote.
    const auto windows = ParseWindowTemplates(
        "window 1 w self 9 place 0 0 1 1\ncontrol 1 c T parent window place 0 0 1 1\n  set 8 \"\x81\x5C\"\n",
        FakeResource);
    ASSERT_TRUE(windows);
    EXPECT_EQ((*windows)[0].controls[0].properties[0].second.AsText().str(), "\x81\x5C");
}

// `why` is printed when a case is wrongly accepted, naming the one defect that case carries.
struct RefusedCase {
    const char* why;
    const char* text;
};

TEST(WindowTemplate, RefusesTextsThatAreNotWellFormed)
{
    // These sound window and control lines appear unchanged in most cases, so each refusal comes
    // from that case's single defect.
    const std::string window = "window 1 w self 99 place 0 0 10 10\n";
    const std::string control = "control 1 c T parent window place 0 0 1 1\n";
    const RefusedCase cases[] = {
        {"nothing at all", "# only a comment\n"},
        {"unknown record", "frame 1\n"},
        {"control before any window", "control 1 c T parent window place 0 0 1 1\n"},
        {"set on a window", "window 1 w self 99 place 0 0 10 10\n  set 8 1\n"},
        {"bad number", "window one w self 99 place 0 0 10 10\n"},
        {"negative size", "window 1 w self 99 place 0 0 -10 10\n"},
        {"misspelt hidden", "window 1 w self 99 place 0 0 10 10 hiden\n"},
        {"same window twice", "window 1 w self 99 place 0 0 10 10\nwindow 1 v self 99 place 0 0 10 10\n"},
        {"same control number twice",
         "window 1 w self 99 place 0 0 10 10\ncontrol 1 a T parent window place 0 0 1 1\n"
         "control 1 b T parent window place 0 0 1 1\n"},
        {"control number is the window's own",
         "window 1 w self 1 place 0 0 10 10\ncontrol 1 a T parent window place 0 0 1 1\n"},
        {"unknown parent", "window 1 w self 99 place 0 0 10 10\ncontrol 1 a T parent nobody place 0 0 1 1\n"},
        {"parents in a circle",
         "window 1 w self 99 place 0 0 10 10\ncontrol 1 a T parent b place 0 0 1 1\n"
         "control 2 b T parent a place 0 0 1 1\n"},
        {"parent in another window",
         "window 1 w self 99 place 0 0 10 10\ncontrol 1 a T parent window place 0 0 1 1\n"
         "window 2 v self 99 place 0 0 10 10\ncontrol 1 b T parent a place 0 0 1 1\n"},
        {"text without its closing quote", "window 1 w self 99 place 0 0 10 10\ncontrol 1 c T parent window place 0 0 1 1\n  set 8 \"abc\n"},
        {"words after a text", "window 1 w self 99 place 0 0 10 10\ncontrol 1 c T parent window place 0 0 1 1\n  set 8 \"abc\" x\n"},
        {"unknown escape", "window 1 w self 99 place 0 0 10 10\ncontrol 1 c T parent window place 0 0 1 1\n  set 8 \"\\q\"\n"},
        {"missing resource", "window 1 w self 99 place 0 0 10 10\ncontrol 1 c T parent window place 0 0 1 1\n  set 12 @NOPE\n"},
        {"colour that is no number", "window 1 w self 99 place 0 0 10 10\ncontrol 1 c T parent window place 0 0 1 1\n  set 9 #GG\n"},
        {"binding without routine", "window 1 w self 99 place 0 0 10 10\n  on 0\n"},
    };
    // Every case must give an empty result.
    for (const RefusedCase& c : cases)
        EXPECT_FALSE(ParseWindowTemplates(c.text, FakeResource)) << c.why;
    // Checks that the window and control lines alone parse, so a refusal above cannot come from
    // them.
    EXPECT_TRUE(ParseWindowTemplates(window + control, FakeResource)); // the parts above are sound
}

} // namespace
