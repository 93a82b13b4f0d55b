/*
 * Gives tests their own view of the registry, apart from the code under test. OpenedKey wraps an
 * HKEY that was opened or created with the A functions, and it closes the key when it goes. Each
 * helper opens a fresh key through it for one call. ReadValue returns a value's type and raw bytes
 * so tests can compare them with Sz. The enumeration helpers list value and sub-key names in
 * sorted order, while SetValue, MakeKey and DeleteTree set up or clear state. ScratchKey deletes
 * its key both when it is made and when it is destroyed.
 */
#pragma once
// Reading and clearing the registry in tests, independently of the commands under test.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qtest {

// A value as RegQueryValueExA returns it; operator== compares the type and the exact bytes.
struct StoredValue {
    DWORD type = 0;
    std::string bytes; // as stored, terminating zero included
};

// An opened key, closed when it goes; empty when the key could not be opened or made.
class OpenedKey {
public:
    static OpenedKey Open(HKEY root, const std::string& key, REGSAM access)
    {
        OpenedKey opened;
        // On failure key_ is reset to null, so the object tests false and the destructor closes
        // nothing.
        if (RegOpenKeyExA(root, key.c_str(), 0, access, &opened.key_) != ERROR_SUCCESS)
            opened.key_ = nullptr;
        return opened;
    }
    static OpenedKey Create(HKEY root, const std::string& key)
    {
        OpenedKey created;
        // Creates the key and any missing parent keys, or opens it if it already exists, with
        // write access only.
        if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created.key_, nullptr) !=
            ERROR_SUCCESS)
            created.key_ = nullptr;
        return created;
    }
    // Moving hands over the handle and nulls the source, so only one object ever closes it;
    // assignment is deleted, so an object keeps the key it was made with.
    OpenedKey(OpenedKey&& other) noexcept : key_(std::exchange(other.key_, nullptr)) {}
    OpenedKey& operator=(OpenedKey&&) = delete;
    ~OpenedKey()
    {
        if (key_)
            RegCloseKey(key_);
    }

    HKEY get() const { return key_; }
    explicit operator bool() const { return key_ != nullptr; }

private:
    OpenedKey() = default;
    HKEY key_ = nullptr;
};

inline std::optional<StoredValue> ReadValue(HKEY root, const std::string& key, const std::string& name)
{
    const OpenedKey opened = OpenedKey::Open(root, key, KEY_READ);
    if (!opened)
        return std::nullopt;
    StoredValue value;
    DWORD size = 0;
    // The first call passes no buffer and only asks for the size in bytes; the second reads into a
    // buffer of that size. Either call failing gives nullopt, as does a key that cannot be opened.
    LONG status = RegQueryValueExA(opened.get(), name.c_str(), nullptr, &value.type, nullptr, &size);
    if (status == ERROR_SUCCESS) {
        value.bytes.resize(size);
        status = RegQueryValueExA(opened.get(), name.c_str(), nullptr, &value.type,
                                  reinterpret_cast<BYTE*>(value.bytes.data()), &size);
    }
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// The REG_SZ that WriteRegistryItem stores for `text`.
inline StoredValue Sz(const std::string& text) { return {REG_SZ, text + '\0'}; }

inline bool operator==(const StoredValue& a, const StoredValue& b) { return a.type == b.type && a.bytes == b.bytes; }

inline bool KeyExists(HKEY root, const std::string& key) { return bool(OpenedKey::Open(root, key, KEY_READ)); }

// The names that `enumerate` (RegEnumValueA or RegEnumKeyExA) lists for a key, sorted.
template <typename Enumerate>
std::vector<std::string> EnumeratedNames(HKEY root, const std::string& key, Enumerate enumerate)
{
    std::vector<std::string> names;
    const OpenedKey opened = OpenedKey::Open(root, key, KEY_READ);
    if (!opened)
        return names;
    char name[512];
    // Indexes from 0 until the call fails, which at the end of the list is ERROR_NO_MORE_ITEMS.
    for (DWORD i = 0;; ++i) {
        // Reset before each call, because the call writes back the name's length without its
        // terminating zero, and emplace_back uses that length.
        DWORD length = sizeof name;
        if (enumerate(opened.get(), i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        names.emplace_back(name, length);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Names of a key's values ("" for the default value) and of its sub-keys, sorted.
inline std::vector<std::string> ValueNames(HKEY root, const std::string& key)
{
    return EnumeratedNames(root, key, RegEnumValueA);
}

inline std::vector<std::string> SubKeyNames(HKEY root, const std::string& key)
{
    return EnumeratedNames(root, key, RegEnumKeyExA);
}

inline void SetValue(HKEY root, const std::string& key, const std::string& name, const std::string& text)
{
    // Creates the key if needed; the size includes the terminating zero, matching what Sz builds.
    const OpenedKey created = OpenedKey::Create(root, key);
    RegSetValueExA(created.get(), name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>(text.size() + 1));
}

// The temporary OpenedKey closes its handle at once; only the key's existence is wanted.
inline void MakeKey(HKEY root, const std::string& key) { OpenedKey::Create(root, key); }

inline void DeleteTree(HKEY root, const std::string& key)
{
    // Removes the key's contents and then the key itself; failures, such as a missing key, are
    // ignored.
    RegDeleteTreeA(root, key.c_str());
    RegDeleteKeyA(root, key.c_str());
}

// A key removed before and after a test.
class ScratchKey {
public:
    // Clearing on entry removes anything an earlier run left behind, so the test starts without
    // the key.
    ScratchKey(HKEY root, std::string key) : root_(root), key_(std::move(key)) { DeleteTree(root_, key_); }
    ~ScratchKey() { DeleteTree(root_, key_); }
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

private:
    HKEY root_;
    std::string key_;
};

} // namespace qtest
