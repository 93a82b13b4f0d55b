// The registry commands against Wine's real registry. Test keys are named QelvoTest
// and removed before and after each test. GBK at run time: 淺 9C5C (second byte 0x5C).
#include "platform/registry/RegistryCommands.h"

#include "registry/RegistryTestKeys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using qtest::ReadValue;
using qtest::Sz;

const std::string kKey = "Software\\QelvoTest";

class RegistryCommandsTest : public ::testing::Test {
protected:
    qtest::ScratchKey user{HKEY_CURRENT_USER, kKey};
};

TEST_F(RegistryCommandsTest, WriteSelectsTheRootByNumber)
{
    const struct {
        int root;
        HKEY expected;
        std::string key;
    } cases[] = {
        {1, HKEY_CLASSES_ROOT, "QelvoTest"},
        {2, HKEY_CURRENT_CONFIG, kKey},
        {3, HKEY_CURRENT_USER, kKey},
        {4, HKEY_LOCAL_MACHINE, kKey},
        {5, HKEY_USERS, ".DEFAULT\\" + kKey},
        {0, HKEY_CURRENT_USER, kKey},
        {6, HKEY_CURRENT_USER, kKey},
        {-1, HKEY_CURRENT_USER, kKey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        // Each case cleans up under its own root, since the fixture's key covers HKEY_CURRENT_USER
        // only.
        const qtest::ScratchKey scratch(c.expected, c.key);
        // The name carries the root number, for example "root-1", so the fallback cases write
        // distinct values under the same key.
        const std::string name = "root" + std::to_string(c.root);
        EXPECT_TRUE(platform::WriteRegistryItem(c.root, c.key + "\\" + name, "value"));
        EXPECT_EQ(ReadValue(c.expected, c.key, name), Sz("value"));
    }
}

TEST_F(RegistryCommandsTest, WriteSplitsThePathAtItsLastBackslash)
{
    // Everything after the last backslash is the value name and the rest is the key. kKey + "\\"
    // ends in a backslash, so the name is empty and the default value is written. In the GBK cases
    // the last byte of 淺 is 0x5C, and the split must treat it as part of the character, not as the
    // separator.
    const struct {
        const char* name;
        std::string path;
        std::string key;
        std::string value;
    } cases[] = {
        {"named value", kKey + "\\Name", kKey, "Name"},
        {"default value", kKey + "\\", kKey, ""},
        {"missing parents are created", kKey + "\\a\\b\\Name", kKey + "\\a\\b", "Name"},
        {"GBK value name ending in 0x5C", kKey + "\\淺", kKey, "淺"},
        {"GBK key name ending in 0x5C", kKey + "\\淺\\", kKey + "\\淺", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(platform::WriteRegistryItem(platform::kCurrentUser, c.path, "软件"));
        EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, c.key, c.value), Sz("软件"));
    }
}

TEST_F(RegistryCommandsTest, WriteWithoutBackslashSetsAValueOfTheRoot)
{
    const char* name = "QelvoTestRootValue";
    // Deleted before and after, because no scratch key covers a value set directly on the root.
    RegDeleteValueA(HKEY_CURRENT_USER, name);
    EXPECT_TRUE(platform::WriteRegistryItem(platform::kCurrentUser, name, "x"));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, "", name), Sz("x"));
    RegDeleteValueA(HKEY_CURRENT_USER, name);
}

TEST_F(RegistryCommandsTest, WriteReplacesOnlyItsValueInAnExistingKey)
{
    // The old value is longer than "new", so any leftover tail of it would show in the read.
    qtest::SetValue(HKEY_CURRENT_USER, kKey, "Name", "old value that is longer");
    qtest::SetValue(HKEY_CURRENT_USER, kKey, "Other", "kept");
    qtest::MakeKey(HKEY_CURRENT_USER, kKey + "\\Sub");

    EXPECT_TRUE(platform::WriteRegistryItem(platform::kCurrentUser, kKey + "\\Name", "new"));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, "Name"), Sz("new"));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, "Other"), Sz("kept"));
    EXPECT_TRUE(qtest::KeyExists(HKEY_CURRENT_USER, kKey + "\\Sub"));

    EXPECT_TRUE(platform::WriteRegistryItem(platform::kCurrentUser, kKey + "\\Name", ""));
    EXPECT_EQ(ReadValue(HKEY_CURRENT_USER, kKey, "Name"), Sz("")) << "the empty text is one zero byte";
}

TEST_F(RegistryCommandsTest, WriteFailsWhenTheKeyCannotBeCreated)
{
    // The registry refuses a key name longer than 255 characters.
    const std::string tooLong(300, 'k');
    EXPECT_FALSE(platform::WriteRegistryItem(platform::kCurrentUser, kKey + "\\" + tooLong + "\\", "x"));
    // A failed write leaves no parent key behind either, not even kKey.
    EXPECT_FALSE(qtest::KeyExists(HKEY_CURRENT_USER, kKey));
}

// Delete: one tree per case; each case names what it removes, everything else must stay.
struct Item {
    std::string key; // under kKey
    std::optional<std::string> value; // nullopt: the key itself
};

// Keeps the base fixture's cleanup of kKey under HKEY_CURRENT_USER and adds a fixed tree to delete
// from.
class RegistryDeleteTest : public RegistryCommandsTest {
protected:
    const std::vector<Item> tree{
        {"K", ""},             // default value
        {"K", "Name"},         // a value and a sub-key of the same name
        {"K", "淺"},
        {"K\\Name", std::nullopt},
        {"K\\Leaf", std::nullopt}, // no default value, no sub-keys
        {"K\\Branch", std::nullopt},
        {"K\\Branch\\Twig", std::nullopt},
    };

    void Build() const
    {
        // The tree is wiped and rebuilt before every case, since the previous case may have
        // removed one item.
        qtest::DeleteTree(HKEY_CURRENT_USER, kKey);
        for (const Item& item : tree) {
            // A key-only item gets a value "x" written inside it, which creates the key and its
            // parents.
            if (item.value)
                qtest::SetValue(HKEY_CURRENT_USER, kKey + "\\" + item.key, *item.value, "v");
            else
                qtest::SetValue(HKEY_CURRENT_USER, kKey + "\\" + item.key, "x", "v");
        }
    }

    static bool Present(const Item& item)
    {
        // A value item counts as present when it can be read, and a key item when the key exists.
        if (item.value)
            return ReadValue(HKEY_CURRENT_USER, kKey + "\\" + item.key, *item.value).has_value();
        return qtest::KeyExists(HKEY_CURRENT_USER, kKey + "\\" + item.key);
    }
};

TEST_F(RegistryDeleteTest, DeletesTheValueElseTheKeyNamedByTheWholePath)
{
    const struct {
        const char* name;
        std::string path; // under kKey
        bool result;
        // -1 matches no index, so every item must remain.
        int removed; // index into tree, or -1
    } cases[] = {
        {"a value; the sub-key of that name stays", "K\\Name", true, 1},
        {"the default value; the key stays", "K\\", true, 0},
        {"GBK value name ending in 0x5C", "K\\淺", true, 2},
        {"no such value: the key of that name", "K\\Leaf", true, 4},
        {"no default value: the key, trailing backslash and all", "K\\Leaf\\", true, 4},
        {"a key with sub-keys is refused", "K\\Branch", false, -1},
        {"nothing of that name", "K\\Missing", false, -1},
        {"missing key", "Nowhere\\Name", false, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // After the result is compared, every item is checked: each must be present unless its
        // index is the case's removed one.
        EXPECT_EQ(platform::DeleteRegistryItem(platform::kCurrentUser, kKey + "\\" + c.path), c.result);
        for (int i = 0; i < static_cast<int>(tree.size()); ++i)
            EXPECT_EQ(Present(tree[i]), i != c.removed) << tree[i].key << " " << tree[i].value.value_or("(key)");
    }
}

} // namespace
