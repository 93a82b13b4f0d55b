// The built setup program carries an application manifest that asks for administrator
// rights: it writes under HKEY_LOCAL_MACHINE and into folders at a drive's root. Read
// from the executable file itself, as the system's loader reads it.
#include "support/BuiltPrograms.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <string>

namespace {

struct ModuleFreer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};

// The text of the executable's manifest resource (RT_MANIFEST, id 1); empty when it has none.
std::string ManifestOf(const std::string& path)
{
    const std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFreer> module(
        LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    if (!module)
        return {};
    const HRSRC found = FindResourceA(module.get(), MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    const HGLOBAL loaded = found ? LoadResource(module.get(), found) : nullptr;
    const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
    return bytes ? std::string(bytes, SizeofResource(module.get(), found)) : std::string();
}

TEST(SetupManifestTest, AsksForAdministratorRights)
{
    const std::string path = qtest::BuiltProgramPath("QelvoSetup.exe");
    ASSERT_FALSE(path.empty()) << "QELVO_BIN_DIR is not set";
    const std::string manifest = ManifestOf(path);
    ASSERT_FALSE(manifest.empty()) << "no manifest resource in " << path;
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"requireAdministrator\" uiAccess=\"false\"/>"),
              std::string::npos)
        << manifest;
    EXPECT_EQ(manifest.find("asInvoker"), std::string::npos) << "one execution level only:\n" << manifest;
}

} // namespace
