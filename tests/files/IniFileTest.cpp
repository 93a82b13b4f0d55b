// Reading INI values through the system's profile functions, under C:\qtest\ini.
#include "platform/files/IniFile.h"

#include "files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class IniFileTest : public ::testing::Test {
protected:
    IniFileTest()
    {
        dir.MakeFolder("软件");
        // The INI file is laid out with CRLF lines, an empty value and a 12000-character one; its
        // path, section and key are GBK names.
        dir.MakeFile("软件\\配置.ini", "[程序配置]\r\n"
                                       "路径=D:\\软件\\淺\r\n"
                                       "空=\r\n"
                                       "long=" + std::string(12000, 'a') + "\r\n");
    }
    qtest::ScratchFolder dir{"ini"};
    // This is declared after dir so that dir is built first, because the initializer calls its
    // operator/.
    const std::string file = dir / "软件\\配置.ini";
};

TEST_F(IniFileTest, ReadsOneValue)
{
    // Every missing or blank part gives an empty text rather than an error, and the
    // 12000-character value comes back cut to its first 10239 characters.
    const struct {
        const char* name;
        std::string file, section, key;
        std::string expected;
    } cases[] = {
        {"the value", file, "程序配置", "路径", "D:\\软件\\淺"},
        {"blanks before the names are skipped", " \t" + file, "\t 程序配置", "\x01 路径", "D:\\软件\\淺"},
        {"empty value", file, "程序配置", "空", ""},
        {"missing key", file, "程序配置", "path", ""},
        {"missing section", file, "配置", "路径", ""},
        {"missing file", dir / "软件\\other.ini", "程序配置", "路径", ""},
        {"missing folder", dir / "missing\\配置.ini", "程序配置", "路径", ""},
        {"blank file name", " \t", "程序配置", "路径", ""},
        {"blank section", file, "  ", "路径", ""},
        {"empty key", file, "程序配置", "", ""},
        {"longer than the buffer", file, "程序配置", "long", std::string(10239, 'a')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is compared as a byte string through str(), GBK as the file holds it.
        EXPECT_EQ(platform::ReadIniValue(c.file, c.section, c.key).str(), c.expected);
    }
}

} // namespace
