// The file-type association against Wine's real registry, with a test extension "qtz"
// (and over-long ones where a write must fail). Keys are removed before and after.
#include "setup/FileTypeAssociation.h"

#include "registry/RegistryTestKeys.h"
#include "setup/ShellNotificationWatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qtest::ReadValue;
using qtest::Sz;
using Names = std::vector<std::string>;

// Ends in a dot so that appending an extension gives the per-user Explorer key for ".qtz".
const std::string kExplorer = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.";
// The path has a space in it, which is why the expected open command wraps it in quotes.
const std::string kCommandProgram = "C:\\Program Files\\Qelvo 软件\\Qelvo进销存.exe";
// The icon path differs from the command path, so each expectation shows which argument fed which
// value.
const std::string kIconProgram = "C:\\kovrz\\Qelvo进销存.exe";

// Registry state of one extension: its two class keys and its Explorer key.
class Association {
public:
    // The initialisers use the member `extension_`, not the moved-from parameter; that works
    // because `extension_` is declared before the keys and members are built in declaration order.
    explicit Association(std::string extension)
        : extension_(std::move(extension)),
          extensionKey_(HKEY_CLASSES_ROOT, "." + extension_),
          typeKey_(HKEY_CLASSES_ROOT, extension_ + "file"),
          explorerKey_(HKEY_CURRENT_USER, ExplorerKey())
    {
    }
    const std::string& Extension() const { return extension_; }
    std::string ExplorerKey() const { return kExplorer + extension_; }
    // Returns RegisterFileType's result, which these tests expect to be 1 on success and 0 when a
    // write is refused.
    int Register(int clearChoices = 1) const
    {
        return setup::RegisterFileType(kCommandProgram, extension_, kIconProgram, clearChoices);
    }

private:
    std::string extension_;
    qtest::ScratchKey extensionKey_, typeKey_, explorerKey_;
};

class FileTypeAssociationTest : public ::testing::Test {
protected:
    // Every test counts shell notifications, so a watcher that failed to register would make each
    // count meaningless.
    void SetUp() override { ASSERT_TRUE(shell.Registered()); }
    qtest::ShellNotificationWatcher shell;
};

TEST_F(FileTypeAssociationTest, CreatesTheFourKeysAndTellsTheShell)
{
    const Association qtz("qtz");
    ASSERT_EQ(qtz.Register(), 1);

    // The four keys a registration writes, each expected to hold only its default value.
    const struct {
        std::string key;
        std::string value;
    } expected[] = {
        {".qtz", "qtzfile"},
        {"qtzfile", "qtz"},
        {"qtzfile\\DefaultIcon", kIconProgram + ",0"},
        {"qtzfile\\shell\\open\\command", "\"" + kCommandProgram + "\" \"%1\""},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, e.key, ""), Sz(e.value));
        // A value-name list of just "" means the key holds only its default value.
        EXPECT_EQ(qtest::ValueNames(HKEY_CLASSES_ROOT, e.key), Names{""});
    }
    // "qtzfile" gets exactly these two sub-keys and nothing else.
    EXPECT_EQ(qtest::SubKeyNames(HKEY_CLASSES_ROOT, "qtzfile"), (Names{"DefaultIcon", "shell"}));
    // With clearing on but no Explorer key present, none is created.
    EXPECT_FALSE(qtest::KeyExists(HKEY_CURRENT_USER, qtz.ExplorerKey())) << "clearing creates nothing";
    EXPECT_EQ(shell.Count(), 1);

    // Each successful call notifies the shell once, so the count goes from 1 to 2.
    ASSERT_EQ(qtz.Register(), 1) << "a second run overwrites the same values";
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "qtzfile\\DefaultIcon", ""), Sz(kIconProgram + ",0"));
    EXPECT_EQ(shell.Count(), 2);
}

// Registration over existing keys rewrites only their default values; other values and sibling
// verbs such as "edit" survive.
TEST_F(FileTypeAssociationTest, ReplacesOnlyTheDefaultValuesOfExistingKeys)
{
    const Association qtz("qtz");
    qtest::SetValue(HKEY_CLASSES_ROOT, ".qtz", "", "otherfile");
    qtest::SetValue(HKEY_CLASSES_ROOT, ".qtz", "Content Type", "application/x-qtz");
    qtest::SetValue(HKEY_CLASSES_ROOT, "qtzfile", "FriendlyTypeName", "Qtz");
    qtest::SetValue(HKEY_CLASSES_ROOT, "qtzfile\\shell\\open\\command", "", "old.exe %1");
    qtest::SetValue(HKEY_CLASSES_ROOT, "qtzfile\\shell\\edit\\command", "", "edit.exe \"%1\"");

    ASSERT_EQ(qtz.Register(), 1);

    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, ".qtz", ""), Sz("qtzfile"));
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, ".qtz", "Content Type"), Sz("application/x-qtz"));
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "qtzfile", "FriendlyTypeName"), Sz("Qtz"));
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "qtzfile\\shell\\open\\command", ""),
              Sz("\"" + kCommandProgram + "\" \"%1\""));
    EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "qtzfile\\shell\\edit\\command", ""), Sz("edit.exe \"%1\""));
    EXPECT_EQ(shell.Count(), 1);
}

// Clearing removes only the Explorer key's default value and its "OpenWithList"/"OpenWithProgids"
// sub-keys; the key itself goes only when nothing else is left in it.
TEST_F(FileTypeAssociationTest, ClearsTheUsersExplorerChoices)
{
    const struct {
        const char* name;
        int clearChoices;
        Names valuesBefore; // "" is the default value
        Names subKeysBefore;
        bool keyStays;
        Names valuesAfter;
        Names subKeysAfter;
    } cases[] = {
        {"a default value: only that value goes", 1,
         {"", "x"}, {"OpenWithList", "OpenWithProgids"}, true, {"x"}, {}},
        {"no default value: the key goes with its values", 1,
         {"x"}, {"OpenWithList", "OpenWithProgids"}, false, {}, {}},
        {"a leftover sub-key keeps the key", 1,
         {"x"}, {"OpenWithList", "OpenWithProgids", "UserChoice"}, true, {"x"}, {"UserChoice"}},
        {"values of those names go, the sub-keys stay", 1,
         {"", "OpenWithList", "OpenWithProgids"}, {"OpenWithList", "OpenWithProgids"}, true,
         {}, {"OpenWithList", "OpenWithProgids"}},
        {"flag 0 deletes nothing", 0,
         {"", "x"}, {"OpenWithList", "OpenWithProgids"}, true, {"", "x"}, {"OpenWithList", "OpenWithProgids"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Association qtz("qtz");
        const std::string key = qtz.ExplorerKey();
        // Each case builds the key fresh, gives every listed value the data "v", and gives every
        // sub-key a value "a".
        qtest::MakeKey(HKEY_CURRENT_USER, key);
        for (const std::string& value : c.valuesBefore)
            qtest::SetValue(HKEY_CURRENT_USER, key, value, "v");
        for (const std::string& subKey : c.subKeysBefore)
            qtest::SetValue(HKEY_CURRENT_USER, key + "\\" + subKey, "a", "qtzfile");

        // Registration reports success whether or not clearing is enabled or had anything to
        // remove.
        EXPECT_EQ(qtz.Register(c.clearChoices), 1);

        // `keyStays` is false only in the case where the default value and the two sub-keys were
        // all the key held.
        EXPECT_EQ(qtest::KeyExists(HKEY_CURRENT_USER, key), c.keyStays);
        EXPECT_EQ(qtest::ValueNames(HKEY_CURRENT_USER, key), c.valuesAfter);
        EXPECT_EQ(qtest::SubKeyNames(HKEY_CURRENT_USER, key), c.subKeysAfter);
        EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, ".qtz", ""), Sz("qtzfile"));
    }
}

// The registry refuses a key name longer than 255 characters (Wine: 256), so the length
// of the extension decides which write fails: 300 characters fail the first write
// (".ext"), 253 characters pass it and fail the second ("extfile").
TEST_F(FileTypeAssociationTest, StopsAtTheFirstRefusedWriteWithoutTellingTheShell)
{
    {
        // A 300-character extension fails the very first write, so nothing is written and the call
        // returns 0.
        const Association longest(std::string(300, 'q'));
        EXPECT_EQ(longest.Register(), 0);
    }
    {
        const Association longer(std::string(253, 'q'));
        const std::string& ext = longer.Extension();
        // The Explorer key gets a default value and an OpenWithList sub-key, so the expectations
        // below can show that they were removed.
        qtest::SetValue(HKEY_CURRENT_USER, longer.ExplorerKey(), "", "v");
        qtest::SetValue(HKEY_CURRENT_USER, longer.ExplorerKey() + "\\OpenWithList", "a", "v");

        EXPECT_EQ(longer.Register(), 0);

        // The first write succeeded before the second was refused, and it is not undone.
        EXPECT_EQ(ReadValue(HKEY_CLASSES_ROOT, "." + ext, ""), Sz(ext + "file")) << "the first write stays";
        // The Explorer key lost its value and its sub-key even though the call returned 0.
        EXPECT_EQ(qtest::ValueNames(HKEY_CURRENT_USER, longer.ExplorerKey()), Names{}) << "deletions were made";
        EXPECT_EQ(qtest::SubKeyNames(HKEY_CURRENT_USER, longer.ExplorerKey()), Names{});
    }
    // Neither failing call notified the shell, so the count stays at zero across both blocks.
    EXPECT_EQ(shell.Count(), 0);
}

} // namespace
