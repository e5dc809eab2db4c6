#include "TextEncoding.h"

#include <cstdlib>
#include <windows.h>

namespace {

// The code page a name stands for: "windows-N" is N, "UTF-8" is UTF-8, "GBK" is 936; any other
// name is the system's ANSI code page.
UINT codePageNumber(const std::string &name)
{
    if (name.rfind("windows-", 0) == 0)
        return UINT(std::strtoul(name.c_str() + 8, nullptr, 10));
    if (name == "UTF-8" || name == "utf-8")
        return CP_UTF8;
    if (name == "GBK" || name == "GB2312")
        return 936;
    return CP_ACP;
}

} // namespace

std::string SystemAnsiCodePage()
{
    const UINT codePage = GetACP();
    if (codePage == CP_UTF8)
        return "UTF-8";
    return "windows-" + std::to_string(codePage);
}

String DecodeAnsi(std::string_view bytes, const std::string &codePage)
{
    if (bytes.empty())
        return String();
    const UINT number = codePageNumber(codePage);
    const int length = MultiByteToWideChar(number, 0, bytes.data(), int(bytes.size()), nullptr, 0);
    String text(size_t(length), u'\0');
    MultiByteToWideChar(number, 0, bytes.data(), int(bytes.size()), reinterpret_cast<wchar_t *>(text.data()), length);
    return text;
}

std::string EncodeAnsi(const String &text, const std::string &codePage)
{
    if (text.empty())
        return std::string();
    const UINT number = codePageNumber(codePage);
    const auto *wide = reinterpret_cast<const wchar_t *>(text.data());
    const int length = WideCharToMultiByte(number, 0, wide, int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size_t(length), '\0');
    WideCharToMultiByte(number, 0, wide, int(text.size()), bytes.data(), length, nullptr, nullptr);
    return bytes;
}
