#include "StoryScope.h"

#include "SysUtils.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <vector>

namespace {

bool startsWithIgnoringCase(const std::wstring &text, const std::wstring &start)
{
    return text.size() >= start.size()
        && std::equal(start.begin(), start.end(), text.begin(),
                      [](wchar_t a, wchar_t b) { return std::towlower(wint_t(a)) == std::towlower(wint_t(b)); });
}

std::optional<std::wstring> decodedAs(UINT codePage, const std::string &bytes)
{
    if (bytes.empty())
        return std::wstring();
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring text(size_t(length), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), int(bytes.size()), text.data(), length);
    return text;
}

// The text of an address with its escapes undone: bytes in UTF-8, or else, as older
// addresses of local files were written, in the system's code page.
std::optional<std::wstring> unescaped(const std::wstring &address)
{
    std::string bytes;
    for (size_t i = 0; i < address.size(); ++i) {
        const wchar_t c = address[i];
        if (c == L'%') {
            const int high = i + 2 < address.size() ? HexDigitValue(address[i + 1]) : -1;
            const int low = high >= 0 ? HexDigitValue(address[i + 2]) : -1;
            if (low < 0)
                return std::nullopt;
            bytes += char(high * 16 + low);
            i += 2;
        } else if (c < 0x80) {
            bytes += char(c);
        } else {
            // Written out as it is: its UTF-8 form, a surrogate pair as one character.
            const int units = c >= 0xD800 && c <= 0xDBFF && i + 1 < address.size() ? 2 : 1;
            const int length = WideCharToMultiByte(CP_UTF8, 0, &address[i], units, nullptr, 0, nullptr, nullptr);
            if (length <= 0)
                return std::nullopt;
            std::string encoded(size_t(length), '\0');
            WideCharToMultiByte(CP_UTF8, 0, &address[i], units, encoded.data(), length, nullptr, nullptr);
            bytes += encoded;
            i += size_t(units - 1);
        }
    }
    if (auto text = decodedAs(CP_UTF8, bytes))
        return text;
    return decodedAs(CP_ACP, bytes);
}

// The path a file: address names: without its query and fragment, unescaped, with the
// address's slashes turned into the system's separators.
std::optional<std::wstring> pathOfFileAddress(std::wstring address)
{
    address = address.substr(address.find(L':') + 1);
    address = address.substr(0, address.find_first_of(L"?#"));
    std::optional<std::wstring> path = unescaped(address);
    if (!path)
        return std::nullopt;
    std::replace(path->begin(), path->end(), L'/', L'\\');
    // file:///C:/x and file://C:/x name C:\x; file://server/share/x names \\server\share\x.
    size_t slashes = 0;
    while (slashes < path->size() && (*path)[slashes] == L'\\')
        ++slashes;
    const std::wstring rest = path->substr(slashes);
    const bool drive = rest.size() >= 2 && rest[1] == L':';
    if (drive)
        return rest;
    if (slashes == 2)
        return L"\\\\" + rest;
    return std::nullopt;
}

bool hasScheme(const std::wstring &target)
{
    // A drive letter is not a scheme: schemes are two characters or more.
    const size_t colon = target.find(L':');
    if (colon == std::wstring::npos || colon < 2)
        return false;
    return std::all_of(target.begin(), target.begin() + std::ptrdiff_t(colon), [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'+'
            || c == L'-' || c == L'.';
    });
}

// The full form of a path: its root (a drive or a share) and its segments.
std::optional<std::wstring> resolved(std::wstring path)
{
    std::replace(path.begin(), path.end(), L'/', L'\\');
    for (wchar_t c : path) {
        if (c < 0x20 || std::wcschr(L"*?\"<>|", c))
            return std::nullopt;
    }
    std::wstring root;
    size_t rest = 0;
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\' && std::iswalpha(wint_t(path[0]))) {
        root = path.substr(0, 2);
        rest = 3;
    } else if (startsWithIgnoringCase(path, L"\\\\") && path.size() > 2 && path[2] != L'?' && path[2] != L'.') {
        // \\server\share: both names belong to the root.
        const size_t server = path.find(L'\\', 2);
        const size_t share = server == std::wstring::npos ? server : path.find(L'\\', server + 1);
        if (server == std::wstring::npos || server == 2 || share == server + 1)
            return std::nullopt;
        root = path.substr(0, share);
        rest = share == std::wstring::npos ? path.size() : share + 1;
    } else {
        return std::nullopt;
    }
    if (root.find(L':', 2) != std::wstring::npos)
        return std::nullopt;
    std::vector<std::wstring> segments;
    for (size_t start = rest; start <= path.size();) {
        size_t end = path.find(L'\\', start);
        if (end == std::wstring::npos)
            end = path.size();
        const std::wstring segment = path.substr(start, end - start);
        start = end + 1;
        if (segment.empty() || segment == L".")
            continue;
        if (segment == L"..") {
            if (segments.empty())
                return std::nullopt;
            segments.pop_back();
            continue;
        }
        // A stream name, or a name the system would cut at its trailing dots and blanks.
        if (segment.find(L':') != std::wstring::npos || segment.back() == L'.' || segment.back() == L' ')
            return std::nullopt;
        segments.push_back(segment);
    }
    std::wstring full = root;
    for (const std::wstring &segment : segments)
        full += L'\\' + segment;
    if (segments.empty())
        full += L'\\';
    return full;
}

} // namespace

std::optional<std::wstring> LocalPathOf(const std::wstring &target)
{
    if (startsWithIgnoringCase(target, L"file:")) {
        std::optional<std::wstring> path = pathOfFileAddress(target);
        return path ? resolved(*path) : std::nullopt;
    }
    if (hasScheme(target))
        return std::nullopt;
    return resolved(target);
}

bool IsWebAddress(const std::wstring &target)
{
    return startsWithIgnoringCase(target, L"http://") || startsWithIgnoringCase(target, L"https://");
}

void StoryScope::ShowFile(const std::wstring &target)
{
    const std::optional<std::wstring> path = LocalPathOf(target);
    const size_t separator = path ? path->rfind(L'\\') : std::wstring::npos;
    folder_ = separator == std::wstring::npos || separator + 1 == path->size() ? std::wstring()
                                                                                : path->substr(0, separator);
}

bool StoryScope::Admits(const std::wstring &target) const
{
    if (folder_.empty())
        return false;
    const std::optional<std::wstring> path = LocalPathOf(target);
    if (!path || path->size() <= folder_.size() + 1 || !startsWithIgnoringCase(*path, folder_ + L'\\'))
        return false;
    const DWORD attributes = GetFileAttributesW(path->c_str());
    return attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
