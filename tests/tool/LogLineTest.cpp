// The operation log's line rules.
#include <gtest/gtest.h>

#include "LogLine.h"

#include <string>

namespace {

std::tm MakeTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t = {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

TEST(LogLineTest, ALineJoinsItsFieldsWithEmptyFieldsForMissingNames)
{
    std::tm t = MakeTime(2010, 3, 5, 14, 2, 7);
    // The texts as the program has them, in GBK (the native build's literals are UTF-8).
    const std::string started = "\xCF\xB5\xCD\xB3\xC6\xF4\xB6\xAF";                // 系统启动
    const std::string device = "\xC9\xE8\xB1\xB8" "1";                                // 设备1
    const std::string failed = "\xB7\xA2\xCB\xCD\xB6\xCC\xD0\xC5\xCA\xA7\xB0\xDC!"; // 发送短信失败!
    EXPECT_EQ("1|2010年03月05日 14:02:07|||" + started + "\n", FormatLogLine(1, t, nullptr, nullptr, started));
    EXPECT_EQ("2|2010年03月05日 14:02:07|" + device + "|13800000000|" + failed + "\n",
              FormatLogLine(2, t, device.c_str(), "13800000000", failed));
    // The message is data: printf directives in it stay as they are.
    EXPECT_EQ("3|2010年03月05日 14:02:07|||%s%n\n", FormatLogLine(3, t, "", "", "%s%n"));
}

// Every byte from 0x80 up is part of a GBK double-byte character.
bool IsGbk(const std::string& text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = (unsigned char)text[i];
        if (c < 0x80)
            continue;
        if (c == 0x80 || c == 0xFF || i + 1 == text.size())
            return false;
        unsigned char trail = (unsigned char)text[++i];
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF)
            return false;
    }
    return true;
}

// What a modem or a device sent goes into the log as GBK: its Chinese as it is, every other byte
// from 0x80 up as \xNN, in every field that can hold text from outside. Written as bytes: the
// native build's literals are UTF-8.
TEST(LogLineTest, WhatIsNotGbkIsWrittenEscapedAndGbkTextStays)
{
    const std::string chinese = "\xC4\xE3\xBA\xC3"; // two characters
    EXPECT_EQ(chinese + "OK", LogSafeText(chinese + "OK"));
    EXPECT_EQ("A\x81\x7C" "B", LogSafeText("A\x81\x7C" "B")); // a '|' as a second byte is part of its character
    EXPECT_EQ("\\x80\\xFF", LogSafeText("\x80\xFF"));
    EXPECT_EQ("\\xC4", LogSafeText("\xC4"));         // a first byte at the end
    EXPECT_EQ("\\xC4\r\n", LogSafeText("\xC4\r\n")); // and one without its second
    EXPECT_EQ("\\xC4\x7F", LogSafeText("\xC4\x7F"));
    EXPECT_EQ("a\\xFFb\\xFE", LogSafeText("a\xFF" "b\xFE"));
    std::string every;
    for (int c = 0; c < 256; ++c)
        for (int d = 0; d < 256; d += 17)
            every += std::string{ (char)c, (char)d };
    EXPECT_TRUE(IsGbk(LogSafeText(every)));

    std::tm t = MakeTime(2010, 3, 5, 14, 2, 7);
    std::string line = FormatLogLine(1, t, "\x80", "\x81", "\xFF" + chinese + "\xC4");
    EXPECT_EQ("1|2010", line.substr(0, 6));
    EXPECT_EQ("|\\x80|\\x81|\\xFF" + chinese + "\\xC4\n", line.substr(line.find("|\\x80")));
}

// Parsed texts are GBK; the native build's literals are not, so these cases are ASCII.
TEST(LogLineTest, ParsingGivesBackTheFieldsAndCutsTheMessageAtABar)
{
    LogRecord record;
    ASSERT_TRUE(ParseLogLine("3|2010-03-05 14:02:07|dev1|139|error|rest\n", record));
    EXPECT_EQ(3, record.level);
    EXPECT_EQ("2010-03-05 14:02:07", record.time);
    EXPECT_EQ("dev1", record.name);
    EXPECT_EQ("139", record.phone);
    EXPECT_EQ("error", record.message);

    ASSERT_TRUE(ParseLogLine("1|t|||start\n", record));
    EXPECT_EQ("start\n", record.message); // the line end stays with the message
}

TEST(LogLineTest, LinesWithFewerThanFiveFieldsAreNotRecords)
{
    LogRecord record;
    EXPECT_FALSE(ParseLogLine("", record));
    EXPECT_FALSE(ParseLogLine("1|t|n|p\n", record));
    EXPECT_FALSE(ParseLogLine(std::string(3000, 'x'), record)); // the rest of an over-long line
}

TEST(LogLineTest, ABarByteInsideADoubleByteCharacterIsNoSeparator)
{
    // 0x81 0x7C is one GBK character whose second byte equals '|'.
    std::string name = "A\x81\x7c" "B";
    LogRecord record;
    ASSERT_TRUE(ParseLogLine("1|t|" + name + "|p|m", record));
    EXPECT_EQ(name, record.name);
    EXPECT_EQ("p", record.phone);
    EXPECT_EQ("m", record.message);
}

} // namespace
