/*
 * Turns one log event into a '|'-separated line and splits such a line back into a LogRecord.
 * FormatLogLine runs name, phone and message through LogSafeText, which keeps GBK double-byte
 * characters and bytes below 0x80 and escapes the rest. ParseLogLine cuts at '|' bytes. Both step
 * through bytes with GbkCharacterLength, so the reader passes over whole the characters the writer
 * kept whole.
 */
#include "LogLine.h"

#include <cstdio>
#include <cstdlib>

std::string FormatLogTime(const std::tm& t)
{
    char text[64];
    // tm counts years from 1900 and months from 0: tm_year 110 and tm_mon 2 are written 2010 and
    // 03.
    std::snprintf(text, sizeof text, "%04d年%02d月%02d日 %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

std::string FormatLogLine(int level, const std::tm& localTime, const char* name, const char* phone,
                          const std::string& message)
{
    std::string line = std::to_string(level);
    line += '|';
    line += FormatLogTime(localTime);
    line += '|';
    line += LogSafeText(name ? name : "");
    line += '|';
    line += LogSafeText(phone ? phone : "");
    line += '|';
    line += LogSafeText(message);
    line += '\n';
    return line;
}

// A GBK double-byte character: a lead byte 0x81 to 0xFE, then 0x40 to 0xFE but for 0x7F.
size_t GbkCharacterLength(const std::string& text, size_t at)
{
    unsigned char lead = (unsigned char)text[at];
    // A byte below 0x81, 0xFF, or a lead byte with no byte after it counts as one byte.
    if (lead < 0x81 || lead == 0xFF || at + 1 >= text.size())
        return 1;
    unsigned char trail = (unsigned char)text[at + 1];
    // For example 0x81 0x40 is one character of two bytes, while 0x81 0x7F is two single bytes.
    return trail >= 0x40 && trail != 0x7F && trail != 0xFF ? 2 : 1;
}

std::string LogSafeText(const std::string& bytes)
{
    static const char kHexDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        size_t length = GbkCharacterLength(bytes, i);
        unsigned char c = (unsigned char)bytes[i];
        // A lone byte of 0x80 or above becomes four characters, 0xFF as \xFF; control bytes below
        // 0x80 pass unchanged.
        if (length == 1 && c >= 0x80) {
            text += "\\x";
            text += kHexDigits[c >> 4];
            text += kHexDigits[c & 0x0F];
        } else {
            text.append(bytes, i, length);
        }
        i += length;
    }
    return text;
}

bool ParseLogLine(const std::string& line, LogRecord& record)
{
    std::string fields[5];
    int field = 0;
    // Fields are cut at '|' bytes. A '|' (0x7C) byte can be the second half of a GBK
    // character; such a byte is stepped over.
    for (size_t i = 0; i < line.size(); ++i) {
        unsigned char c = (unsigned char)line[i];
        // The pair 0x81 0x7C stays in its field instead of ending it.
        if (GbkCharacterLength(line, i) == 2) {
            fields[field] += line.substr(i, 2);
            ++i;
            continue;
        }
        if (c == '|') {
            if (field == 4)
                break; // the message ends at a further separator
            ++field;
            continue;
        }
        fields[field] += (char)c;
    }
    // With fewer than four separators the record is left as it was.
    if (field < 4)
        return false;
    record.level = std::atoi(fields[0].c_str());
    record.time = fields[1];
    record.name = fields[2];
    record.phone = fields[3];
    record.message = fields[4];
    return true;
}
