/*
 * Converts text between the ANSI code page and UTF-16 with the Windows conversion calls; each call
 * first sizes the result and then fills it. Widen and Narrow accept whatever the calls produce.
 * The Exactly variants and AnsiFromUtf8 return nothing for bytes that are invalid in the code page
 * or characters it cannot hold.
 */
#include "platform/text/CodePage.h"

#include <windows.h>

namespace platform {

std::wstring Widen(std::string_view ansi)
{
    // A zero length makes the conversion call fail, so empty input is answered early.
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

namespace {

std::optional<std::wstring> WidenFrom(UINT codePage, std::string_view bytes)
{
    if (bytes.empty())
        return std::wstring{};
    const int size = static_cast<int>(bytes.size());
    // MB_ERR_INVALID_CHARS makes the call return 0 on a bad sequence, such as a lead byte with no
    // second byte.
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return wide;
}

} // namespace

std::optional<std::wstring> WidenExactly(std::string_view ansi)
{
    return WidenFrom(CP_ACP, ansi);
}

std::optional<std::string> NarrowExactly(std::wstring_view wide)
{
    if (wide.empty())
        return std::string{};
    const int size = static_cast<int>(wide.size());
    // UTF-8 as the code page holds every character, and takes neither the flag nor the question.
    const bool utf8 = GetACP() == CP_UTF8;
    const DWORD flags = utf8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    // The sizing call sets this when any character would become the default character, and that
    // rejects the text.
    BOOL guessed = FALSE;
    const int length = WideCharToMultiByte(CP_ACP, flags, wide.data(), size, nullptr, 0, nullptr,
                                           utf8 ? nullptr : &guessed);
    if (length <= 0 || guessed)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, flags, wide.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

std::optional<std::string> AnsiFromUtf8(std::string_view utf8)
{
    const auto wide = WidenFrom(CP_UTF8, utf8);
    // Strict UTF-8 decoding is followed by strict narrowing; if either fails, the result is
    // nothing.
    return wide ? NarrowExactly(*wide) : std::nullopt;
}

bool EndsWithBackslash(std::string_view ansi)
{
    bool backslash = false;
    for (std::size_t at = 0; at < ansi.size(); ++at) {
        // This is recomputed at each character start, and a lead byte skips its second byte, so DF
        // 5C leaves it false.
        backslash = ansi[at] == '\\';
        if (IsDBCSLeadByte(static_cast<BYTE>(ansi[at])) && at + 1 < ansi.size())
            ++at;
    }
    return backslash;
}

} // namespace platform
