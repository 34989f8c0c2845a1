/*
 * Implements the configuration value rules without window code: cutting an address into four key
 * values and joining them back, deriving a management id from a serial, checking that stored text
 * is a whole int, and mapping stored numbers onto list items with defaults.
 */
#include "DeviceConfigRules.h"

#include <climits>

std::array<std::string, 4> SplitAddress(const std::string& address)
{
    std::array<std::string, 4> parts;
    size_t pos = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        size_t dot = address.find('.', pos);
        // A "." at the start of the rest makes the part take the whole rest; e.g. "10..5" gives
        // "10", ".5", "", "".
        if (dot == std::string::npos || dot == pos) {
            parts[i] = address.substr(pos);
            break;
        }
        parts[i] = address.substr(pos, dot - pos);
        pos = dot + 1;
    }
    return parts;
}

std::string JoinAddress(const std::array<std::string, 4>& parts)
{
    size_t count = parts.size();
    while (count > 1 && parts[count - 1].empty())
        --count;
    std::string shorter = parts[0];
    for (size_t i = 1; i < count; ++i)
        shorter += "." + parts[i];
    // The short form is used only when splitting it gives back exactly these parts; otherwise all
    // four are joined.
    if (SplitAddress(shorter) == parts)
        return shorter;
    return parts[0] + "." + parts[1] + "." + parts[2] + "." + parts[3];
}

std::string DeriveDeviceId(const std::string& serial)
{
    if (serial.size() != 15)
        return std::string();
    // Zero-based offsets 2 and 9: "ABCDEFGHIJKLMNO" gives "CDE" + "JKLMNO".
    return serial.substr(2, 3) + serial.substr(9, 6);
}

bool ParseStoredNumber(const std::string& text, int& value)
{
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return false;
    std::string number = text.substr(begin, end - begin + 1);
    // The index of the first digit; a lone sign leaves no digits and fails below.
    size_t digits = number[0] == '-' || number[0] == '+' ? 1 : 0;
    if (digits == number.size() || number.find_first_not_of("0123456789", digits) != std::string::npos)
        return false;
    long long parsed = 0;
    for (size_t i = digits; i < number.size(); ++i) {
        parsed = parsed * 10 + (number[i] - '0');
        // Allowing INT_MAX + 1 lets "-2147483648" pass before negation, and stopping there keeps
        // the long long from overflowing.
        if (parsed > (long long)INT_MAX + 1)
            return false;
    }
    if (number[0] == '-')
        parsed = -parsed;
    if (parsed > INT_MAX || parsed < INT_MIN)
        return false;
    value = (int)parsed;
    return true;
}

int ListItemOrDefault(int index, int count, int defaultIndex)
{
    return index >= 0 && index < count ? index : defaultIndex;
}

namespace {

// The item of a list whose first item is stored as the number first; the subtraction happens
// only once the number is known to be at least first, so no stored number can overflow it.
int ItemOfStored(int stored, int first, int count, int defaultIndex)
{
    return stored >= first ? ListItemOrDefault(stored - first, count, defaultIndex) : defaultIndex;
}

const int kNmModeCount = 2;  // "仅短信", "短信 + IP"
const int kBaudCount = 12;   // "300" .. "115200"
const int kBaud9600 = 5;
const int kDataBitsCount = 4; // "5位" .. "8位"
const int kDataBits8 = 3;

} // namespace

int NmModeItem(int stored)
{
    return ItemOfStored(stored < 1 ? 1 : stored, 1, kNmModeCount, 0);
}

int BaudItem(int stored)
{
    // Stored 0 becomes 6, item 5; stored 13 is past the 12 items and also gives item 5.
    return ItemOfStored(stored == 0 ? kBaud9600 + 1 : stored, 1, kBaudCount, kBaud9600);
}

int DataBitsItem(int stored)
{
    // Stored 7 gives item 2; anything below 5 reads as 8, item 3.
    return ItemOfStored(stored < 5 ? 8 : stored, 5, kDataBitsCount, kDataBits8);
}
