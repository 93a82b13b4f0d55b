/*
 * Reads one INI value through GetPrivateProfileStringA into a fixed 10,240-byte buffer. Before the
 * read, leading blanks and control bytes are trimmed from the file, section and key names.
 */
#include "platform/files/IniFile.h"

#include <windows.h>

#include <string_view>
#include <vector>

namespace platform {
namespace {

constexpr DWORD kValueBufferSize = 10240;

// The name without its leading spaces and control characters.
const char* SkipLeadingBlanks(const Text& name)
{
    const char* at = name.c_str();
    while (*at != '\0' && static_cast<unsigned char>(*at) <= 0x20)
        ++at;
    return at;
}

} // namespace

Text ReadIniValue(const Text& file, const Text& section, const Text& key)
{
    const char* fileName = SkipLeadingBlanks(file);
    const char* sectionName = SkipLeadingBlanks(section);
    const char* keyName = SkipLeadingBlanks(key);
    // A name made only of blanks leaves nothing to look up, so no read is made.
    if (*fileName == '\0' || *sectionName == '\0' || *keyName == '\0')
        return {};
    std::vector<char> value(kValueBufferSize);
    const DWORD length = GetPrivateProfileStringA(sectionName, keyName, "", value.data(), kValueBufferSize, fileName);
    // The returned count excludes the terminating null, so the text ends exactly at the value; a
    // count of 0 gives an empty text.
    return Text(std::string_view(value.data(), length));
}

} // namespace platform
