// Any bytes as a configuration file's text, with a key set in it: nothing breaks, the key's line
// is in the new text, and setting the key again finds that line rather than adding another.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ProfileText.h"

namespace {

bool GbkLeadByte(unsigned char ch)
{
    return ch >= 0x81 && ch <= 0xFE;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the names; the value is a line of the rest, the text the remainder.
    static const char* const sections[] = { "A", "GPRS \xB2\xA6\xBA\xC5", "b c", "\xC2\x62" };
    static const char* const keys[] = { "k", "K2", "DialAPN", "\xC2\x42" };
    const char* section = sections[data[0] & 3];
    const char* key = keys[(data[0] >> 2) & 3];
    std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t cut = rest.find_first_of("\r\n");
    std::string value = rest.substr(0, cut);
    std::string text = cut == std::string::npos ? std::string() : rest.substr(cut);

    ProfileText once(text, GbkLeadByte);
    once.Set(section, key, value);
    std::string written = once.Text();
    if (written.find(std::string(key) + "=" + value) == std::string::npos)
        std::abort();
    ProfileText twice(written, GbkLeadByte);
    twice.Set(section, key, value);
    if (twice.Text() != written)
        std::abort();
    return 0;
}
