/*
 * Makes and recognises temporary file names of the form ".<name>.vintrel-<pid>-<8 hex>.tmp", for
 * byte and UTF-16 strings alike. TemporaryFileOwner accepts exactly the shape that
 * NewTemporaryFileName writes and gives back its process id.
 */
#include "TemporaryFileName.h"

#include <chrono>
#include <random>

namespace {

template <class Char>
std::basic_string<Char> ascii(std::string_view text)
{
    return std::basic_string<Char>(text.begin(), text.end());
}

template <class Char>
std::basic_string<Char> prefixOf(std::basic_string_view<Char> fileName)
{
    return ascii<Char>(".") + std::basic_string<Char>(fileName) + ascii<Char>(".vintrel-");
}

std::uint32_t randomPart()
{
    // The clock joins in because some systems' random devices give the same numbers in
    // every process; a name taken twice fails to be created rather than being shared.
    static std::mt19937 random{[] {
        std::seed_seq seed{std::random_device{}(), unsigned(std::chrono::steady_clock::now().time_since_epoch().count())};
        return std::mt19937(seed);
    }()};
    return std::uint32_t(random());
}

} // namespace

template <class Char>
std::basic_string<Char> NewTemporaryFileName(std::basic_string_view<Char> fileName, std::uint32_t pid)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex(8, '0');
    const std::uint32_t random = randomPart();
    // The random value's nibbles are written most significant first: 0x9f3a01c2 gives "9f3a01c2".
    for (int i = 0; i < 8; ++i)
        hex[size_t(i)] = digits[(random >> (28 - 4 * i)) & 0xF];
    return prefixOf(fileName) + ascii<Char>(std::to_string(pid) + "-" + hex + ".tmp");
}

template <class Char>
std::uint64_t TemporaryFileOwner(std::basic_string_view<Char> name, std::basic_string_view<Char> fileName)
{
    const std::basic_string<Char> prefix = prefixOf(fileName);
    if (name.substr(0, prefix.size()) != prefix)
        return 0;
    size_t at = prefix.size();
    std::uint64_t pid = 0;
    size_t digits = 0;
    // At most ten digits are read, enough for any 32-bit id, and the 64-bit result holds them
    // without overflow.
    for (; at < name.size() && name[at] >= '0' && name[at] <= '9' && digits < 10; ++at, ++digits)
        pid = pid * 10 + std::uint64_t(name[at] - '0');
    if (digits == 0 || at >= name.size() || name[at] != '-')
        return 0;
    ++at;
    // Exactly eight lowercase hex digits must follow; a name that ends early reads as Char(0) and
    // fails.
    for (size_t i = 0; i < 8; ++i, ++at) {
        const Char c = at < name.size() ? name[at] : Char(0);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return 0;
    }
    // Nothing but ".tmp" may remain, so any other ending gives 0.
    return name.substr(at) == ascii<Char>(".tmp") ? pid : 0;
}

// The explicit instantiations let the template definitions stay in this file for both character
// types.
template std::string NewTemporaryFileName(std::string_view, std::uint32_t);
template std::u16string NewTemporaryFileName(std::u16string_view, std::uint32_t);
template std::uint64_t TemporaryFileOwner(std::string_view, std::string_view);
template std::uint64_t TemporaryFileOwner(std::u16string_view, std::u16string_view);
