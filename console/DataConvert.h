#pragma once
// Conversions between the link library's binary fields and the texts the console shows and
// takes: addresses, hex dumps, typed hex data. No Win32 here, so they are checked natively too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Dotted decimal of an address whose first octet is the most significant byte.
std::string IpToText(std::uint32_t address);
// Two upper-case hex digits and a blank for each byte.
std::string BytesToHexText(const std::uint8_t* bytes, std::size_t count);
// 0-15 for a hex digit of either case; -1 for any other character.
int HexDigitValue(char c);
// The 1-based position of the first character that is no hex digit; 0 when every one is.
int FirstNonHexPosition(const std::string& text);
// One byte per pair of digits, high digit first; a trailing odd digit is dropped. Callers
// check the text with FirstNonHexPosition first.
std::vector<std::uint8_t> HexTextToBytes(const std::string& text);

// What one send takes of a typed text: the bytes that go to the terminal and the text the memo
// shows for them. A send carries at most one data field; what does not fit stays behind.
struct TTypedSend {
    std::vector<std::uint8_t> Data;
    std::string Shown;
};
// The text's characters that fit whole into limit bytes. Texts are GBK: a byte 0x81-0xFE and the
// byte after it are one character, which is never split.
TTypedSend TextToSend(const std::string& text, std::size_t limit);
// The bytes of the digit pairs that fit into limit bytes, and the digits of those pairs.
TTypedSend HexToSend(const std::string& text, std::size_t limit);
// A fixed-size, NUL-padded field as text: up to its first NUL, or the whole field when full.
std::string FieldText(const char* field, std::size_t size);
