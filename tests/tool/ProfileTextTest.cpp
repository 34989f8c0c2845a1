// The text of a configuration file as keys are set in it: what the profile functions would
// change, and not a byte more.
#include <gtest/gtest.h>

#include "ProfileText.h"

#include <string>

namespace {

// GBK's lead bytes, as the system's code page 936 has them.
bool GbkLeadByte(unsigned char ch)
{
    return ch >= 0x81 && ch <= 0xFE;
}

std::string Set(const std::string& text, const char* section, const char* key, const char* value)
{
    ProfileText profile(text, GbkLeadByte);
    profile.Set(section, key, value);
    return profile.Text();
}

TEST(ProfileTextTest, AKeyIsReplacedWhereItStandsAndEveryOtherByteStays)
{
    const std::string text = "; remark\n[A]\r\nk1=1\r\n  K2 = old  \r\nk3=3\r\n\r\n[B]\nk2=b\n";
    EXPECT_EQ("; remark\n[A]\r\nk1=1\r\nk2=new\r\nk3=3\r\n\r\n[B]\nk2=b\n", Set(text, "A", "k2", "new"));
    // The section's name is found as the profile functions find it, blanks and case aside.
    EXPECT_EQ("[ a ]\nK=2\n", Set("[ a ]\nK=1\n", "A", "K", "2"));
    // A key written without "=" is that key: the profile functions would read it as empty.
    EXPECT_EQ("[A]\nk=v\n", Set("[A]\nk\n", "A", "k", "v"));
    // The first of two sections of one name, and of two keys, is the one that counts.
    EXPECT_EQ("[A]\nk=2\nk=0\n[A]\nk=1\n", Set("[A]\nk=1\nk=0\n[A]\nk=1\n", "A", "k", "2"));
    // The last line keeps having no line end.
    EXPECT_EQ("[A]\r\nk=2", Set("[A]\r\nk=1", "A", "k", "2"));
}

TEST(ProfileTextTest, ANewKeyFollowsItsSectionsLastLineAndANewSectionGoesLast)
{
    EXPECT_EQ("[A]\r\nk1=1\r\nk2=2\r\n\r\n[B]\r\n", Set("[A]\r\nk1=1\r\n\r\n[B]\r\n", "A", "k2", "2"));
    EXPECT_EQ("[A]\r\nk=1\r\n", Set("[A]", "A", "k", "1"));
    EXPECT_EQ("[A]\r\nk=1\r\n[B]\r\nk=2\r\n", Set("[A]\r\nk=1", "B", "k", "2"));
    EXPECT_EQ("[B]\r\nk=\r\n", Set("", "B", "k", ""));
    // A line with "[" but no "]" names no section.
    EXPECT_EQ("[A\r\n[A]\r\nk=1\r\n", Set("[A\r\n", "A", "k", "1"));
}

// A two-byte character's second byte may be the code of a letter, but it is no letter: two
// characters that differ only in the case of that byte are two names. The ASCII letters of a
// name match in either case.
TEST(ProfileTextTest, OnlyTheAsciiLettersOfANameMatchInEitherCase)
{
    const std::string first = "\xC2" "B";
    const std::string second = "\xC2" "b";
    EXPECT_EQ("[" + first + "]\r\nk=1\r\n[" + second + "]\r\nk=2\r\n",
              Set("[" + first + "]\r\nk=1\r\n", second.c_str(), "k", "2"));
    const std::string dial = "\xB2\xA6\xBA\xC5"; // a name's Chinese part
    EXPECT_EQ("[GPRS " + dial + "]\r\nK=2\r\n",
              Set("[GPRS " + dial + "]\r\nk=1\r\n", ("gprs " + dial).c_str(), "K", "2"));
}

} // namespace
