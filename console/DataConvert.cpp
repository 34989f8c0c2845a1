/*
 * Converts between the link library's binary fields and the console's texts: dotted addresses,
 * spaced hex dumps, and parsing of typed hex digits. It also cuts typed text or hex down to one
 * send's worth of bytes, keeping GBK characters whole. The functions are independent of each
 * other, except that HexToSend builds on HexTextToBytes and TextToSend on the GBK width scan.
 */
#include "DataConvert.h"

#include <cstring>

std::string IpToText(std::uint32_t address) {
    std::string text;
    // Octets are taken from the top byte down, so 0xC0A80001 becomes 192.168.0.1.
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (!text.empty()) text += '.';
        text += std::to_string((address >> shift) & 0xFF);
    }
    return text;
}

std::string BytesToHexText(const std::uint8_t* bytes, std::size_t count) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // Each byte yields exactly three characters, so the reserve is exact; the text always ends
    // with a blank unless count is 0.
    text.reserve(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
        text += ' ';
    }
    return text;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int FirstNonHexPosition(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (HexDigitValue(text[i]) < 0) return static_cast<int>(i) + 1;
    return 0;
}

std::vector<std::uint8_t> HexTextToBytes(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    // The test i + 1 < size stops before an unpaired last digit, so "ABC" gives the single byte
    // 0xAB.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigitValue(text[i]);
        const int low = HexDigitValue(text[i + 1]);
        // A character that is not a hex digit counts as 0 here instead of failing, which is why
        // callers reject such text first.
        bytes.push_back(static_cast<std::uint8_t>(((high < 0 ? 0 : high) << 4) | (low < 0 ? 0 : low)));
    }
    return bytes;
}

namespace {

bool IsGbkLeadByte(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

// The length of the longest start of the text within limit bytes that ends between characters.
std::size_t WholeCharactersWithin(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    std::size_t end = 0;
    for (;;) {
        // A lead byte that is the last byte counts as width 1. For the bytes a, 0x81, 0x40, b with
        // limit 2: a fits (end 1), then the two-byte character would end at 3, so 1 is returned.
        const std::size_t width = IsGbkLeadByte(text[end]) && end + 1 < text.size() ? 2 : 1;
        if (end + width > limit) return end;
        end += width;
    }
}

}  // namespace

TTypedSend TextToSend(const std::string& text, std::size_t limit) {
    const std::string sent = text.substr(0, WholeCharactersWithin(text, limit));
    return TTypedSend{std::vector<std::uint8_t>(sent.begin(), sent.end()), sent};
}

// The memo shows the digits of the bytes that went: an odd last digit is never sent, so it is
// not shown either.
TTypedSend HexToSend(const std::string& text, std::size_t limit) {
    TTypedSend send{HexTextToBytes(text), std::string()};
    if (send.Data.size() > limit) send.Data.resize(limit);
    // For "ABCDE" with limit 2, the bytes 0xAB and 0xCD go and Shown is "ABCD".
    send.Shown = text.substr(0, 2 * send.Data.size());
    return send;
}

std::string FieldText(const char* field, std::size_t size) {
    const void* end = std::memchr(field, 0, size);
    // Without a NUL the whole size is taken, so a full field needs no terminator.
    return std::string(field, end ? static_cast<const char*>(end) - field : size);
}
