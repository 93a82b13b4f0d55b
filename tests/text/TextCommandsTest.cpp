// The text commands on the byte level. Chinese literals are GBK at run time:
//   软件 C8ED BCFE   啊 B0A1   朶 965C (second byte is a backslash)   　 A1A1 (full-width space)
//   皘 B07C (second byte is a vertical bar)
#include "platform/text/CodePage.h"
#include "platform/text/TextCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Text;

// Turns a TextArray into a plain vector so that EXPECT_EQ can compare whole lists and print both
// on failure; it walks indices 1 to Count because TextArray counts from one, as TextArrayTest
// checks.
std::vector<std::string> Items(const platform::TextArray& array)
{
    std::vector<std::string> items;
    for (int i = 1; i <= array.Count(); ++i)
        items.push_back(array.Item(i).str());
    return items;
}

// Reduces a comparison result to -1, 0 or 1, so the tests depend only on CompareTexts' sign and
// not its size; for example, Sign(-37) is -1.
int Sign(int value) { return (value > 0) - (value < 0); }

// The check is on characters: "D:\\好運" ends in byte 5C but expects false, because that byte is the
// second half of 運. The empty text gives false.
TEST(EndsWithBackslashTest, LooksAtTheLastCharacterNotTheLastByte)
{
    const struct {
        std::string text;
        bool expected;
    } cases[] = {
        {"C:\\Users\\桌面\\", true},
        {"C:\\Users\\桌面", false},
        {"D:\\好運", false}, // 運 is DF 5C
        {"D:\\好運\\", true},
        {"D:\\淺", false},   // 淺 is 9C 5C
        {"\\", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::EndsWithBackslash(c.text), c.expected) << c.text;
}

// The length is in bytes: "软件" is two characters but four bytes, and "C:\\朶" is five. The absent
// Text and "" both give 0.
TEST(TextLengthTest, CountsBytesNotCharacters)
{
    EXPECT_EQ(platform::TextLength(""), 0);
    EXPECT_EQ(platform::TextLength(Text{}), 0);
    EXPECT_EQ(platform::TextLength("C:\\kovrz"), 8);
    EXPECT_EQ(platform::TextLength("软件"), 4);
    EXPECT_EQ(platform::TextLength("C:\\朶"), 5);
}

// One table row, shared by the TextLeft and TextRight tests. `count` may be zero, negative or past
// the end, and `name` labels the row through SCOPED_TRACE.
struct CutCase {
    const char* name;
    std::string input;
    int count;
    std::string expected;
};

// The cut is made at a byte, so it can split a character: "软件" cut to 1 leaves the lone lead byte
// C8. Counts of 0 or less give empty text, and counts past the end give the whole text.
TEST(TextLeftTest, TakesTheFirstBytes)
{
    const CutCase cases[] = {
        {"part", "C:\\kovrz\\", 2, "C:"},
        {"all", "abc", 3, "abc"},
        {"more than there is", "abc", 9, "abc"},
        {"zero", "abc", 0, ""},
        {"negative", "abc", -1, ""},
        {"empty text", "", 2, ""},
        {"half a character", "软件", 1, "\xC8"},
        {"drops the trailing backslash of a path", "C:\\a\\", 4, "C:\\a"},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::TextLeft(c.input, c.count).str(), c.expected);
    }
}

// Bytes are taken from the end with no regard for character boundaries: one byte of "D:\\朶" is the
// backslash that is 朶's second byte.
TEST(TextRightTest, TakesTheLastBytes)
{
    const CutCase cases[] = {
        {"last byte", "C:\\kovrz", 1, "z"},
        {"backslash", "C:\\kovrz\\", 1, "\\"},
        {"second byte of a character", "D:\\朶", 1, "\\"},
        {"second byte of a full-width space", "a　", 1, "\xA1"},
        {"more than there is", "abc", 9, "abc"},
        {"zero", "abc", 0, ""},
        {"negative", "abc", -2, ""},
        {"empty text", "", 1, ""},
    };
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::TextRight(c.input, c.count).str(), c.expected);
    }
}

struct TrimCase {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(TrimSpacesTest, DropsLeadingAndTrailingSpaces)
{
    const TrimCase cases[] = {
        {"nothing to trim", "C:\\kovrz", "C:\\kovrz"},
        {"ASCII spaces", "  C:\\kovrz  ", "C:\\kovrz"},
        {"full-width spaces", "　　软件　", "软件"},
        {"both kinds mixed", " 　 C:\\软件 　 ", "C:\\软件"},
        {"inner spaces stay", "a 　b", "a 　b"},
        {"tabs stay", "\t a \t", "\t a \t"},
        {"other white space stays", "\r\na\n", "\r\na\n"},
        {"only spaces give the absent text", " 　  ", ""},
        {"empty text", "", ""},
        {"second byte 20 belongs to its character", "a\x81 ", "a\x81 "},
        {"second byte A1 before a full-width space", "啊　", "啊"},
        // Only A1 A1 is a space: brackets and marks that share its lead byte are kept.
        {"brackets with lead byte A1 stay", "【软件】", "【软件】"},
        {"marks with lead byte A1 stay", "、软件。", "、软件。"},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::TrimSpaces(c.input).str(), c.expected);
    }
}

// A lead byte with no second byte at the end is dropped first, and any spaces before it are then
// trimmed as well: "a \xB0" gives "a". Bytes 80 and FF at the end are dropped the same way.
TEST(TrimSpacesTest, DropsALeadByteLeftAtTheEnd)
{
    const TrimCase cases[] = {
        {"after ASCII", "C:\\kovrz\xC8", "C:\\kovrz"},
        {"after a character ending in A1", "啊\xA1", "啊"},
        {"after a full-width space", "a　\xB0", "a"},
        {"after an ASCII space", "a \xB0", "a"},
        {"alone", "\xC8", ""},
        {"byte 80", "a\x80", "a"},
        {"byte FF", "a\xFF", "a"},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::TrimSpaces(c.input).str(), c.expected);
    }
}

struct SplitCase {
    const char* name;
    std::string input;
    std::vector<std::string> expected;
};

// One trailing separator adds no level, but an empty level before it stays: "a\\\\" gives {"a",
// ""}. Each leading separator adds an empty level, so a network path starts with two. A 5C that
// ends a double-byte character is never a separator.
TEST(SplitTextTest, SplitsAtBackslashes)
{
    const SplitCase cases[] = {
        {"empty text gives no elements", "", {}},
        {"drive and folder", "C:\\kovrz", {"C:", "kovrz"}},
        {"trailing separator adds nothing", "C:\\kovrz\\", {"C:", "kovrz"}},
        {"lone backslash", "\\", {""}},
        {"two in a row", "C:\\\\a", {"C:", "", "a"}},
        {"two at the end", "a\\\\", {"a", ""}},
        {"network path", "\\\\srv\\share\\", {"", "", "srv", "share"}},
        {"single level", "D:", {"D:"}},
        {"forward slashes are no separator", "C:/a/b\\", {"C:/a/b"}},
        {"GBK levels", "C:\\Qelvo软件\\Qelvo进销存\\", {"C:", "Qelvo软件", "Qelvo进销存"}},
        {"second byte 5C is no separator", "C:\\朶\\淺x", {"C:", "朶", "淺x"}},
        {"character with second byte 5C at the end", "C:\\朶", {"C:", "朶"}},
        {"tab is part of a level", "\tC:\\a", {"\tC:", "a"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Items(platform::SplitText(c.input, "\\")), c.expected);
    }
}

// The separator matches only as a whole. In "a, b,, c, " the first comma after b is not followed
// by a space, so the level is "b,". The trailing ", " is dropped like a trailing backslash.
TEST(SplitTextTest, LongerSeparator)
{
    EXPECT_EQ(Items(platform::SplitText("a, b,, c, ", ", ")), (std::vector<std::string>{"a", "b,", "c"}));
    EXPECT_EQ(Items(platform::SplitText("甲、乙、", "、")), (std::vector<std::string>{"甲", "乙"}));
}

// Out-of-range indices (0, past Count, or negative) give the absent text instead of failing. A
// default TextArray has a Count of 0.
TEST(TextArrayTest, IndexesFromOneAndGivesAbsentOutside)
{
    const platform::TextArray levels = platform::SplitText("C:\\a", "\\");
    ASSERT_EQ(levels.Count(), 2);
    EXPECT_EQ(levels.Item(1).str(), "C:");
    EXPECT_EQ(levels.Item(2).str(), "a");
    EXPECT_TRUE(levels.Item(0).empty());
    EXPECT_TRUE(levels.Item(3).empty());
    EXPECT_TRUE(levels.Item(-1).empty());
    EXPECT_EQ(platform::TextArray{}.Count(), 0);
}

// The result is the 1-based byte position of the first match that starts on a character boundary,
// or 0 if there is none. In "C:\\Qelvo软件\\x" the first eight bytes are ASCII, so 软件 is at 9. A
// start below 1 is treated as 1.
TEST(FindTextTest, FindsWholeCharactersOnly)
{
    const struct {
        const char* name;
        const char* text;
        const char* sought;
        int start;
        int position;
    } cases[] = {
        {"first of two", "C:\\a:b:", ":", 1, 2},
        {"from a later byte", "C:\\a:b:", ":", 3, 5},
        {"start past the last", "C:\\a:b:", ":", 8, 0},
        {"start below one counts from the first", "a|b", "|", -4, 2},
        {"not there", "C:\\kovrz", "*", 1, 0},
        {"empty text", "", "*", 1, 0},
        {"empty sought", "abc", "", 1, 0},
        {"second byte 7C is no bar", "C:\\皘", "|", 1, 0},
        {"bar after a double-byte character", "皘|", "|", 1, 3},
        {"second byte 5C is no backslash", "朶", "\\", 1, 0},
        {"longer sought", "C:\\Qelvo软件\\x", "软件", 1, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::FindText(c.text, c.sought, c.start), c.position);
    }
}

// Any number of parts is joined in order. The absent Text and a null const char* add nothing, and
// the same Text may appear more than once.
TEST(JoinTextsTest, JoinsInOrderWithAbsentAsEmpty)
{
    EXPECT_EQ(platform::JoinTexts("C:\\", "软件", "\\").str(), "C:\\软件\\");
    EXPECT_EQ(platform::JoinTexts(Text{}, "a", Text{}, static_cast<const char*>(nullptr), "b").str(), "ab");
    EXPECT_EQ(platform::JoinTexts(Text{}, Text{}).str(), "");
    const Text part = "kovrz";
    EXPECT_EQ(platform::JoinTexts(part, "\\", part).str(), "kovrz\\kovrz");
}

// The fields are Text so that a row can mix absent values, null pointers and literals.
struct CompareCase {
    const char* name;
    Text a;
    Text b;
    int sign;
};

// Bytes are compared as unsigned, so "\x7F" sorts below "\x80" and GBK sorts above ASCII. Every
// row is checked both ways round, which requires swapping the arguments to flip the sign.
TEST(CompareTextsTest, ComparesBytewiseUnsigned)
{
    const CompareCase cases[] = {
        {"equal", "\\", "\\", 0},
        {"equal GBK", "极速安装", "极速安装", 0},
        {"both empty", "", "", 0},
        {"absent equals empty", Text{}, "", 0},
        {"absent and null", static_cast<const char*>(nullptr), Text{}, 0},
        {"less", "a", "b", -1},
        {"greater", "b", "a", 1},
        {"prefix is less", "a", "ab", -1},
        {"empty is less", "", "a", -1},
        {"case matters", "A", "a", -1},
        {"bytes from 80 are above ASCII", "\x7F", "\x80", -1},
        {"GBK above ASCII", "软", "z", 1},
        {"GBK captions", "极速安装", "极速升级", -1}, // 安 B0B2 < 升 C9FD
        {"trailing space differs", "\\", "\\ ", -1},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sign(platform::CompareTexts(c.a, c.b)), c.sign);
        EXPECT_EQ(Sign(platform::CompareTexts(c.b, c.a)), -c.sign);
    }
}

} // namespace
