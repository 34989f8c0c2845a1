// Addresses, hex dumps and typed hex data.
#include <gtest/gtest.h>

#include "DataConvert.h"

using Bytes = std::vector<std::uint8_t>;

TEST(DataConvert, AddressesAreDottedWithTheMostSignificantOctetFirst) {
    // The argument is an integer whose top byte is printed first: 0xC0A80001 splits into C0, A8,
    // 00, 01, giving 192.168.0.1.
    EXPECT_EQ(IpToText(0xC0A80001), "192.168.0.1");
    EXPECT_EQ(IpToText(0x0A000001), "10.0.0.1");
    EXPECT_EQ(IpToText(0xFFFFFFFF), "255.255.255.255");
    EXPECT_EQ(IpToText(0), "0.0.0.0");
}

TEST(DataConvert, HexDumpsGiveTwoUpperCaseDigitsAndABlankPerByte) {
    const std::uint8_t abc[] = {'a', 'b', 'c'};
    // Every byte, the last included, is followed by a blank, so n bytes give 3n characters and
    // zero bytes give an empty string.
    EXPECT_EQ(BytesToHexText(abc, 3), "61 62 63 ");
    const std::uint8_t edges[] = {0x00, 0x0F, 0xA0, 0xFF};
    EXPECT_EQ(BytesToHexText(edges, 4), "00 0F A0 FF ");
    EXPECT_EQ(BytesToHexText(edges, 0), "");
}

TEST(DataConvert, TypedHexTakesPairsOfEitherCaseAndDropsAnOddLastDigit) {
    EXPECT_EQ(HexTextToBytes("0a1B"), (Bytes{0x0A, 0x1B}));
    // Only whole pairs count: "0a1" gives 0x0A and the trailing '1' is dropped, while "7" alone
    // gives nothing.
    EXPECT_EQ(HexTextToBytes("0a1"), (Bytes{0x0A}));
    EXPECT_EQ(HexTextToBytes("fF00"), (Bytes{0xFF, 0x00}));
    EXPECT_TRUE(HexTextToBytes("7").empty());
    EXPECT_TRUE(HexTextToBytes("").empty());
}

TEST(DataConvert, TheFirstCharacterThatIsNoHexDigitIsFoundByItsPosition) {
    // Positions count from 1, and 0 means that every character is a hex digit; in "0g" the 'g' is
    // second, so the result is 2.
    EXPECT_EQ(FirstNonHexPosition("0g"), 2);
    EXPECT_EQ(FirstNonHexPosition("0123456789abcdefABCDEF"), 0);
    EXPECT_EQ(FirstNonHexPosition("0a 1b"), 3) << "blanks are not allowed";
    EXPECT_EQ(FirstNonHexPosition("G"), 1);
    EXPECT_EQ(FirstNonHexPosition("\xB0\xA1"), 1) << "a Chinese character";
    // '/', ':', '@' and 'g' sit just outside 0-9, A-F and a-f, so together they test each bound of
    // the digit ranges.
    EXPECT_EQ(HexDigitValue('/'), -1);
    EXPECT_EQ(HexDigitValue(':'), -1);
    EXPECT_EQ(HexDigitValue('@'), -1);
    EXPECT_EQ(HexDigitValue('g'), -1);
}

TEST(DataConvert, FieldsEndAtTheirFirstNulOrFillTheirSize) {
    const char shortId[12] = {'1', '3', '8', 0, 'x'};
    // FieldText stops at the first NUL, so the 'x' after it is ignored; a field without a NUL is
    // taken for its full size.
    EXPECT_EQ(FieldText(shortId, 12), "138") << "nothing after the NUL";
    const char fullId[12] = {'1', '3', '8', '0', '0', '1', '3', '8', '0', '0', '0', '1'};
    EXPECT_EQ(FieldText(fullId, 12), "138001380001") << "twelve characters fill the field without a NUL";
    const char empty[4] = {0};
    EXPECT_EQ(FieldText(empty, 4), "");
}

// One send carries at most one data field; a longer text is cut where a character ends, and the
// memo line shows what went.
TEST(DataConvert, ASendTakesTheWholeCharactersThatFitAndShowsThem) {
    const std::string ni = "\xC4\xE3";  // one GBK character
    std::string six00;
    for (int i = 0; i < 600; ++i) six00 += ni;
    // There are 1200 bytes of two-byte characters; 1024 is even, so exactly 512 whole characters
    // fit.
    TTypedSend send = TextToSend(six00, 1024);
    EXPECT_EQ(send.Data.size(), 1024u);
    EXPECT_TRUE(send.Shown == six00.substr(0, 1024));
    EXPECT_EQ(send.Data, Bytes(send.Shown.begin(), send.Shown.end()));

    // With one ASCII byte in front, the 512th character would straddle bytes 1023 and 1024, so it
    // is left out and 1023 bytes go.
    send = TextToSend("a" + six00, 1024);
    EXPECT_EQ(send.Shown, "a" + six00.substr(0, 1022)) << "the character across the limit stays behind";

    // Characters are counted from the start: a second byte may look like a first one.
    const std::string pairs(1024, '\xB0');  // 0xB0 0xB0 is one character
    // 1024 bytes of 0xB0 are 512 pairs counted from the start, so all of them fit and the 'z' does
    // not.
    EXPECT_EQ(TextToSend(pairs + "z", 1024).Shown, pairs);
    // With 'z' in front, pairing shifts by one, and the last pair would cross the limit, leaving
    // 1023 bytes.
    EXPECT_EQ(TextToSend("z" + pairs, 1024).Shown, "z" + pairs.substr(0, 1022));

    const std::string ascii(1024, 'q');
    EXPECT_EQ(TextToSend(ascii, 1024).Shown, ascii) << "a field's worth goes whole";
    EXPECT_EQ(TextToSend(ascii + "r", 1024).Shown, ascii);
    EXPECT_EQ(TextToSend(std::string(1023, 'q') + "\xC4", 1024).Data.size(), 1024u)
        << "what fits goes as it is, a lone last byte included";
    EXPECT_EQ(TextToSend("", 1024).Data.size(), 0u);
}

TEST(DataConvert, AHexSendTakesTheDigitPairsThatFitAndShowsThem) {
    TTypedSend send = HexToSend("0a1", 1024);
    EXPECT_EQ(send.Data, (Bytes{0x0A}));
    // Shown keeps the digits as typed for the whole pairs sent, not a reformatted dump.
    EXPECT_EQ(send.Shown, "0a") << "the odd last digit did not go";
    EXPECT_EQ(HexToSend("0102A", 1024).Shown, "0102");
    EXPECT_EQ(HexToSend("7", 1024).Shown, "") << "a lone digit sends nothing";
    EXPECT_EQ(HexToSend("0a1B", 1024).Shown, "0a1B") << "whole pairs are shown as typed";

    std::string digits;
    // There are 1100 pairs, of which the first 1024 are "5A", so the 1024-byte limit takes exactly
    // those 2048 digits and none of the "FF".
    for (int i = 0; i < 1100; ++i) digits += (i < 1024 ? "5A" : "FF");
    send = HexToSend(digits, 1024);
    EXPECT_EQ(send.Data, Bytes(1024, 0x5A));
    EXPECT_TRUE(send.Shown == digits.substr(0, 2048));
    const std::string fieldAndAHalf = digits.substr(0, 2048) + "F";
    EXPECT_TRUE(HexToSend(fieldAndAHalf, 1024).Shown == digits.substr(0, 2048)) << "a field's worth went, the odd digit not";
}
