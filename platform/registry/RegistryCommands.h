#pragma once
// The runtime's registry commands. A registry path names a key under a root and, after
// its last backslash, a value of that key: "Software\Vendor\Name" is the value Name of
// Software\Vendor, "Software\Vendor\" its default value, and a path without a backslash
// a value of the root key itself. The search for the last backslash steps over GBK
// characters, whose second byte may be 0x5C.
#include "platform/text/Text.h"

namespace platform {

// Root numbers: 1 HKEY_CLASSES_ROOT, 2 HKEY_CURRENT_CONFIG, 3 HKEY_CURRENT_USER,
// 4 HKEY_LOCAL_MACHINE, 5 HKEY_USERS; any other number HKEY_CURRENT_USER.
enum RegistryRoot : int {
    kClassesRoot = 1, kCurrentConfig = 2, kCurrentUser = 3, kLocalMachine = 4, kUsers = 5,
};

// Sets the value as REG_SZ, opening the key for writing or, when that fails, creating
// it with its missing parents. True only when the value was set.
bool WriteRegistryItem(int root, const Text& path, const Text& value);

// Deletes the value the path names. When no value was deleted (the key or the value is
// missing), deletes instead the key named by the whole path as passed, which the system
// refuses while that key has sub-keys. True when either deletion succeeded.
bool DeleteRegistryItem(int root, const Text& path);

} // namespace platform
