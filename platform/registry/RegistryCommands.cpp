/*
 * Writes and deletes string values in the registry. Both commands map the root number to a
 * predefined key, split the path at its last backslash into key and value name, and use OpenKey so
 * that opened keys are closed while predefined roots are left alone.
 */
#include "platform/registry/RegistryCommands.h"

#include <windows.h>

#include <string>

namespace platform {
namespace {

HKEY RootKey(int root)
{
    switch (root) {
    case kClassesRoot: return HKEY_CLASSES_ROOT;
    case kCurrentConfig: return HKEY_CURRENT_CONFIG;
    case kLocalMachine: return HKEY_LOCAL_MACHINE;
    case kUsers: return HKEY_USERS;
    default: return HKEY_CURRENT_USER;
    }
}

struct KeyAndValue {
    std::string key;   // empty: the root itself
    std::string value; // empty: the key's default value
};

// For Software\Vendor\Name this gives key Software\Vendor and value Name; Name alone gives an
// empty key, so the value lies on the root.
KeyAndValue SplitRegistryPath(const Text& path)
{
    const std::string& bytes = path.str();
    std::size_t lastBackslash = std::string::npos;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\\')
            lastBackslash = at;
        else if (IsDBCSLeadByte(static_cast<BYTE>(bytes[at])) && at + 1 < bytes.size())
            ++at; // a second byte is never a separator
    }
    if (lastBackslash == std::string::npos)
        return {{}, bytes};
    return {bytes.substr(0, lastBackslash), bytes.substr(lastBackslash + 1)};
}

// An open key, closed when it goes. RegCreateKeyA hands back the root itself for an
// empty key path; a predefined root is never closed.
class OpenKey {
public:
    OpenKey() = default;
    ~OpenKey()
    {
        if (handle_ && !IsRoot(handle_))
            RegCloseKey(handle_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    HKEY get() const { return handle_; }
    HKEY* out() { return &handle_; }

private:
    static bool IsRoot(HKEY key)
    {
        return key == HKEY_CLASSES_ROOT || key == HKEY_CURRENT_CONFIG || key == HKEY_CURRENT_USER ||
               key == HKEY_LOCAL_MACHINE || key == HKEY_USERS;
    }

    HKEY handle_ = nullptr;
};

} // namespace

bool WriteRegistryItem(int root, const Text& path, const Text& value)
{
    const HKEY rootKey = RootKey(root);
    const KeyAndValue item = SplitRegistryPath(path);
    OpenKey key;
    // Creating is tried only when opening for writing fails; RegCreateKeyA makes missing parents
    // too.
    if (RegOpenKeyExA(rootKey, item.key.c_str(), 0, KEY_WRITE, key.out()) != ERROR_SUCCESS &&
        RegCreateKeyA(rootKey, item.key.c_str(), key.out()) != ERROR_SUCCESS)
        return false;
    // REG_SZ is stored with its terminating zero.
    const auto* bytes = reinterpret_cast<const BYTE*>(value.c_str());
    // For example, a 5-byte text is stored as 6 bytes.
    const auto size = static_cast<DWORD>(value.size() + 1);
    return RegSetValueExA(key.get(), item.value.c_str(), 0, REG_SZ, bytes, size) == ERROR_SUCCESS;
}

bool DeleteRegistryItem(int root, const Text& path)
{
    const HKEY rootKey = RootKey(root);
    const KeyAndValue item = SplitRegistryPath(path);
    bool valueDeleted = false;
    {
        OpenKey key;
        if (RegOpenKeyExA(rootKey, item.key.c_str(), 0, KEY_WRITE, key.out()) == ERROR_SUCCESS)
            valueDeleted = RegDeleteValueA(key.get(), item.value.c_str()) == ERROR_SUCCESS;
    }
    if (valueDeleted)
        return true;
    // Uses the whole path, not the split key: for Software\Vendor\Name it deletes the key
    // Software\Vendor\Name.
    return RegDeleteKeyA(rootKey, path.c_str()) == ERROR_SUCCESS;
}

} // namespace platform
