#include "platform/text/CodePage.h"

#include <windows.h>

namespace platform {

std::wstring Widen(std::string_view ansi)
{
    if (ansi.empty())
        return {};
    const int size = static_cast<int>(ansi.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, ansi.data(), size, wide.data(), length);
    return wide;
}

Text Narrow(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return Text(std::move(bytes));
}

bool EndsWithBackslash(std::string_view ansi)
{
    bool backslash = false;
    for (std::size_t at = 0; at < ansi.size(); ++at) {
        backslash = ansi[at] == '\\';
        if (IsDBCSLeadByte(static_cast<BYTE>(ansi[at])) && at + 1 < ansi.size())
            ++at;
    }
    return backslash;
}

} // namespace platform
