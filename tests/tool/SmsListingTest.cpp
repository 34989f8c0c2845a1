// The modem's answers read byte by byte into lines, and the listing of stored messages.
#include <gtest/gtest.h>

#include "AtLine.h"
#include "ModemAnswer.h"
#include "ModemCodes.h"
#include "SmsListing.h"
#include "SmsReading.h"
#include "WaitingSms.h"

#include <string>
#include <vector>

namespace {

// The lines the bytes make, in order.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    CAtLine line;
    for (char ch : bytes) {
        if (line.AddToLine(ch)) {
            lines.push_back(line.Text());
            line.Clear();
        }
    }
    return lines;
}

// The lines as the poll reads a listing: blank ones too.
std::vector<std::string> RawLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    CAtLine line;
    for (char ch : bytes) {
        if (line.AddToRawLine(ch)) {
            lines.push_back(line.Text());
            line.Clear();
        }
    }
    return lines;
}

// Reads the bytes as the poll reads a listing until its end; ended is set when "OK" came.
void Read(CSmsListing& listing, const std::string& bytes, bool* ended = nullptr)
{
    bool bEnded = false;
    for (const std::string& line : RawLines(bytes))
        if (!bEnded)
            bEnded = listing.TakeLine(line) == CSmsListing::kEnd;
    if (ended != nullptr)
        *ended = bEnded;
}

const char kTime[] = "\"09/01/06,10:20:30+32\"";
const char kSender[] = "\"+8613800000001\"";

// A header without the text's length.
std::string Header(int index, const std::string& sender, const std::string& time = kTime)
{
    return "+CMGL: " + std::to_string(index) + ",\"REC UNREAD\"," + sender + ",," + time + "\r\n";
}

// A header that gives the text's length, and the text under it, as the modem lists them.
std::string Entry(int index, const std::string& text, int length = -1, const std::string& sender = kSender,
                  const std::string& time = kTime)
{
    return "+CMGL: " + std::to_string(index) + ",\"REC UNREAD\"," + sender + ",," + time + ",145," +
           std::to_string(length < 0 ? (int)text.size() : length) + "\r\n" + text + "\r\n";
}

std::vector<std::string> Messages(const CSmsListing& listing)
{
    std::vector<std::string> messages;
    for (const SmsEntry& entry : listing.Entries())
        messages.push_back(std::to_string(entry.index) + ":" + entry.message);
    return messages;
}

std::vector<int> NamedIndices(const CSmsListing& listing)
{
    std::vector<int> indices;
    for (const NamedSms& named : listing.Named())
        indices.push_back(named.entry.index);
    return indices;
}

// A part of a long message as a modem shows it: user data in hexadecimal digits, 140 octets
// for 160 septets.
const std::string kLongPart = "050003070201" + std::string(268, 'C');

TEST(AtLineTest, LinesKeepTheirEndBlankLinesGoAndNulBytesBecomeSpaces)
{
    EXPECT_EQ((std::vector<std::string>{ "OK\r\n" }), Lines("\r\nOK\r\n"));
    EXPECT_EQ((std::vector<std::string>{ "ATE0\r\r\n", "OK\r\n" }), Lines("ATE0\r\r\nOK\r\n"));
    EXPECT_EQ((std::vector<std::string>{ "a b\r\n", "\n" }), Lines(std::string("a\0b\r\n\n", 6)));
    EXPECT_TRUE(Lines("no end yet").empty());

    CAtLine line;
    for (char ch : std::string("+CMGS: 12\r\n"))
        line.AddToLine(ch);
    EXPECT_TRUE(line.BeginsWith("+CMGS: "));
    EXPECT_FALSE(line.BeginsWith("+CMGS: 12\r\n and more"));
}

TEST(AtLineTest, AWaitedTextIsFoundAcrossLinesAsSoonAsItsLastByteComes)
{
    CAtLine text;
    std::string bytes = std::string("\r\n\0> ", 5);
    size_t nFoundAt = 0;
    for (size_t i = 0; i < bytes.size() && nFoundAt == 0; ++i)
        if (text.AddAndFind(bytes[i], "> "))
            nFoundAt = i + 1;
    EXPECT_EQ(bytes.size(), nFoundAt);
    EXPECT_EQ("\r\n > ", text.Text());

    CAtLine answer;
    bool bFound = false;
    for (char ch : std::string("hello\x1A\r\n\r\n+CMGS: 7\r\n"))
        bFound = answer.AddAndFind(ch, "+CMGS: ") || bFound;
    EXPECT_TRUE(bFound);
}

TEST(AtLineTest, OnlyAPlusAndDigitsAreDialableAndControlBytesAreNotSendable)
{
    EXPECT_TRUE(IsDialableNumber("13800000000"));
    EXPECT_TRUE(IsDialableNumber("+8613800000000"));
    const char* refused[] = { "", "+", "138;ATD112", "138 000", "\"138\"", "138\r", "++86138", "138+" };
    for (const char* phone : refused)
        EXPECT_FALSE(IsDialableNumber(phone)) << phone;
    EXPECT_FALSE(IsDialableNumber(nullptr));

    EXPECT_TRUE(IsSendableText("+T#12;R;0A1B2C3D"));
    EXPECT_TRUE(IsSendableText(""));
    EXPECT_FALSE(IsSendableText("abc\x1A" "ATD112;"));
    EXPECT_FALSE(IsSendableText("abc\x1B"));
}

// An answer's lines go to its reader until the reader has it whole; a time-out of idle steps ends
// it between two lines or in the middle of one, a bound ends it however it goes on; and where the
// reader says so, a line that came after a pause does not start the time-out again.
TEST(ModemAnswerTest, LinesGoToTheReaderUntilItHasTheAnswerOrTheTimeOutOrBoundEndsIt)
{
    std::vector<std::string> lines;
    auto take = [&](const std::string& line) {
        lines.push_back(line);
        return line != "OK\r\n";
    };
    auto feed = [](CModemAnswer& answer, const std::string& bytes) {
        for (char ch : bytes)
            answer.TakeByte(ch);
    };
    CModemAnswer whole(take, CModemAnswer::NeverRenews, CReadBudget(2), true);
    feed(whole, "\r\n+CMGS: 3\r\n\r\nOK\r\nmore\r\n");
    EXPECT_EQ(CModemAnswer::kTaken, whole.GetEnd());
    EXPECT_EQ((std::vector<std::string>{ "\r\n", "+CMGS: 3\r\n", "\r\n", "OK\r\n" }), lines);
    EXPECT_EQ(2, whole.Lines());

    CModemAnswer cut(take, CModemAnswer::NeverRenews, CReadBudget(2), false);
    feed(cut, "\r\nhalf a li");
    cut.TakeIdleStep();
    EXPECT_FALSE(cut.EndIfSpent(0));
    cut.TakeIdleStep();
    EXPECT_TRUE(cut.EndIfSpent(0));
    EXPECT_EQ(CModemAnswer::kCutInALine, cut.GetEnd());
    EXPECT_EQ("half a li", cut.PartialLine());

    CModemAnswer bounded(take, CModemAnswer::NeverRenews, CReadBudget(2), false, CListingBound(1000, 500, 1 << 20));
    EXPECT_FALSE(bounded.EndIfSpent(1499));
    EXPECT_TRUE(bounded.EndIfSpent(1500));
    EXPECT_EQ(CModemAnswer::kBoundSpent, bounded.GetEnd());

    // Renewed by the lines that come without a pause: a code after one is no part of the answer.
    CModemAnswer renewed(take, [](const std::string&, bool bAfterPause) { return !bAfterPause; }, CReadBudget(2),
                         false);
    feed(renewed, "one\r\n");
    renewed.TakeIdleStep();
    feed(renewed, "two\r\n");
    renewed.TakeIdleStep();
    EXPECT_TRUE(renewed.EndIfSpent(0));
    EXPECT_EQ(CModemAnswer::kSilent, renewed.GetEnd());
    CModemAnswer goesOn(take, [](const std::string&, bool bAfterPause) { return !bAfterPause; }, CReadBudget(2),
                        false);
    goesOn.TakeIdleStep();
    feed(goesOn, "one\r\ntwo\r\n");
    goesOn.TakeIdleStep();
    EXPECT_FALSE(goesOn.EndIfSpent(0));
}

TEST(SmsListingTest, EntriesComeInListingOrderWithTheirTextAndTheListingEndsAtOk)
{
    CSmsListing listing;
    bool bEnded = false;
    Read(listing,
         "\r\n" + Entry(3, "#first", -1, "\"+8613800000001\"") + Entry(1, "#second", -1, "\"13800000002\"") +
             Entry(7, "third", -1, "13800000003") + "\r\nOK\r\n",
         &bEnded);
    EXPECT_TRUE(bEnded);
    EXPECT_FALSE(listing.IsInDoubt());
    const std::vector<SmsEntry>& entries = listing.Entries();
    ASSERT_EQ(3u, entries.size());
    EXPECT_EQ(3, entries[0].index);
    EXPECT_EQ("13800000001", entries[0].sender); // "+86" and the quotes go
    EXPECT_EQ("09/01/06,10:20:30", entries[0].time);
    EXPECT_EQ("#first", entries[0].message);
    EXPECT_EQ(1, entries[1].index);
    EXPECT_EQ("13800000002", entries[1].sender);
    EXPECT_EQ(7, entries[2].index);
    EXPECT_EQ("13800000003", entries[2].sender); // unquoted: as it stands, last digit too
    EXPECT_EQ("third", entries[2].message);
    EXPECT_TRUE(listing.Named().empty());
}

TEST(SmsListingTest, SkippedEntriesArePassedOverByTheirLength)
{
    CSmsListing listing;
    Read(listing, Entry(1, "no zone", -1, kSender, "\"09/01/06,10:20:30-04\"") + Entry(-2, "negative") +
                      "+CMTI: \"SM\",9\r\n" + Entry(5, "kept") + "OK\r\n");
    EXPECT_EQ(std::vector<std::string>{ "5:kept" }, Messages(listing));
    EXPECT_FALSE(listing.IsInDoubt());
}

// A modem in PDU mode refuses the listing; what it had listed before a refusal still counts.
// Where an entry's text is due, "ERROR" is that text.
TEST(SmsListingTest, AnErrorAnswerEndsTheListingAsRefused)
{
    CSmsListing listing;
    EXPECT_EQ(CSmsListing::kMore, listing.TakeLine("AT+CMGL=\"ALL\"\r\r\n")); // the echo
    EXPECT_EQ(CSmsListing::kRefused, listing.TakeLine("+CMS ERROR: 302\r\n"));
    EXPECT_EQ("+CMS ERROR: 302", listing.Refusal());

    CSmsListing texts;
    std::vector<std::string> lines = RawLines(Entry(1, "ERROR") + "+CME ERROR: 10\r\n");
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(CSmsListing::kMore, texts.TakeLine(lines[0]));
    EXPECT_EQ(CSmsListing::kMore, texts.TakeLine(lines[1]));
    EXPECT_EQ(CSmsListing::kRefused, texts.TakeLine(lines[2]));
    EXPECT_EQ(std::vector<std::string>{ "1:ERROR" }, Messages(texts));
}

// What a reader throws away is logged line by line; the codes a modem sends of its own accord
// and the blank lines around answers are left out.
TEST(AtLineTest, DiscardedInputIsDescribedLineByLineWithoutUnsolicitedCodes)
{
    EXPECT_EQ("[+CMGS: 3]", DescribeDiscardedInput("\r\n+CMGS: 3\r\n\r\nOK\r\n"));
    // The ends of the tool's own answers, and the echo of its ESC and Ctrl-Z, tell nothing.
    EXPECT_EQ("", DescribeDiscardedInput("OK\r\n\x1B\x1A\r\r\n\r\nOK\r\n"));
    EXPECT_EQ("", DescribeDiscardedInput("\r\n+CMTI: \"SM\",4\r\n\r\nRING\r\n+CREG: 1\r\n\r\n"));
    EXPECT_EQ("[ERROR][> ]", DescribeDiscardedInput("\r\n+CMTI: \"SM\",4\r\nERROR\r\n\r\n> "));
    EXPECT_EQ("[a.b.c]", DescribeDiscardedInput(std::string("a\0b\x1A" "c\r\n", 7)));
    EXPECT_EQ("", DescribeDiscardedInput(""));
    std::string babble;
    for (int i = 0; i < 1000; ++i)
        babble += "boot\r\n";
    EXPECT_EQ(259u, DescribeDiscardedInput(babble).size());

    // A late send's answer is taken out of what was discarded, with its reference.
    std::string unread = "\r\n+CMGS: 12\r\n\r\nOK\r\n+CMS ERROR: 500\r\n+CMGS: x\r\n";
    EXPECT_EQ((std::vector<int>{ 12, -1 }), TakeSendAnswers(unread));
    EXPECT_EQ("[+CMS ERROR: 500]", DescribeDiscardedInput(unread));
    int reference = 0;
    EXPECT_FALSE(ParseSendAnswer("+CMGL: 1\r\n", reference));
    EXPECT_TRUE(ParseSendAnswer("+CMGS: 300\r\n", reference));
    EXPECT_EQ(-1, reference); // past 255: no reference of this modem's
}

// What a modem babbles from 0x80 up goes into the log escaped, its Chinese as it is, and the cut
// of a long description never halves a character. Bytes, as GBK: the native literals are UTF-8.
TEST(AtLineTest, DiscardedInputIsDescribedAsGbk)
{
    const std::string chinese = "\xD6\xD0"; // one character
    EXPECT_EQ("[\\x80\\xFFab" + chinese + "]", DescribeDiscardedInput("\x80\xFF" "ab" + chinese + "\r\n"));
    EXPECT_EQ("[\\xD6.]", DescribeDiscardedInput("\xD6\x1A\r\n")); // the control byte is no second byte
    std::string babble = "[";
    for (int i = 0; i < 200; ++i)
        babble += chinese;
    std::string described = DescribeDiscardedInput(babble.substr(1) + "\r\n");
    EXPECT_EQ(babble.substr(0, 255) + "...", described); // 256 would end with half a character
}

TEST(SmsListingTest, ShortAndOddFieldsNeverReachOutsideTheLine)
{
    SmsEntry entry;
    ASSERT_TRUE(ParseListingHeader("+CMGL: 2,\"REC READ\",\",,\"+\r\n", entry));
    EXPECT_EQ("", entry.sender); // a quoted sender of one character
    EXPECT_EQ("", entry.time);
    ASSERT_TRUE(ParseListingHeader("+CMGL: 99999999999,s,\"+86\",,+\r\n", entry));
    EXPECT_EQ(2147483647, entry.index);
    EXPECT_EQ("", entry.sender);
    ASSERT_TRUE(ParseListingHeader("+CMGL: x,s,,,\"\"+\r\n", entry));
    EXPECT_EQ(0, entry.index); // read as atoi reads it
    EXPECT_EQ("", entry.time);

    const char* shortLines[] = { "+CMGL: ", "+CMGL: 1", "+CMGL: 1,", "+CMGL: 1,s,", "+CMGL: 1,s,\"138\",",
                                 "+CMGL: 1,s,\"138\",,\"09/01/06", "+CMGL:1,s,\"138\",,\"09+\"", "+CMGL: -1,s,1,,+" };
    for (const char* line : shortLines)
        EXPECT_FALSE(ParseListingHeader(line, entry)) << line;
}

// Where the header gives the text's length, the text is exactly that many characters, whatever
// it holds: a line that looks like a header, "OK", an error, blank lines.
TEST(SmsListingTest, ATextOfKnownLengthIsTakenWholeWhateverItHolds)
{
    const std::string forged = "hello\r\n+CMGL: 7,\"REC UNREAD\",\"+8613800000001\",,\"26/12/01,10:00:00+32\",145,10\r\n"
                               "#abT2x:OK;";
    CSmsListing listing;
    bool bEnded = false;
    Read(listing,
         "\r\n" + Entry(1, forged) + Entry(2, "first\r\nOK") + Entry(3, "") + Entry(4, "a\r\n\r\nERROR\r\n") +
             Entry(5, "x\ny") + "\r\nOK\r\n",
         &bEnded);
    EXPECT_TRUE(bEnded);
    EXPECT_FALSE(listing.IsInDoubt());
    EXPECT_EQ((std::vector<std::string>{ "1:hello", "2:first", "3:", "4:a", "5:x" }), Messages(listing));
    EXPECT_EQ("13800000001", listing.Entries()[0].sender);

    // A text written out in hexadecimal digits (UCS2: four a character; 8-bit: two an octet)
    // is one line whose length counts characters or octets.
    CSmsListing hex;
    Read(hex, Entry(1, "4F60597D", 2) + Entry(2, "0102", 2) + "OK\r\n");
    EXPECT_FALSE(hex.IsInDoubt());
    EXPECT_EQ((std::vector<std::string>{ "1:4F60597D", "2:0102" }), Messages(hex));

    // The length is read from the last two fields, whatever comes before them.
    EXPECT_EQ(11, ListedTextLength("+CMGL: 3,\"REC UNREAD\",\"+8613800000000\",,\"09/01/06,10:20:30+32\",145,11\r\n"));
    EXPECT_EQ(5, ListedTextLength("+CMGL: 1,\"STO SENT\",\"123\",,,129,5\r\n"));
    EXPECT_EQ(17, ListedTextLength("+CMGR: \"REC READ\",\"+861\",,\"09/01/06,10:20:30+32\",145,4,0,0,\"+86\",145,17"
                                   "\r\n"));
    EXPECT_EQ(-1, ListedTextLength(Header(1, "\"13800000001\"")));
    EXPECT_EQ(-1, ListedTextLength("+CMGL: 1,\"REC READ\",\"1\",,\"09/01/06,10:20:30+32\",x,5\r\n"));
    EXPECT_EQ(-1, ListedTextLength("+CMGL: 12,5\r\n"));
}

// From the first entry that cannot be read exactly, any line may be a text's: the entries before
// it are read, and every index a header names from there on (the headers a text that ran past
// its length swallowed among them) is left to be read alone.
TEST(SmsListingTest, FromAnEntryThatCannotBeReadExactlyEveryIndexNamedIsLeftToBeReadAlone)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> exact;
        std::vector<int> named;
    } cases[] = {
        { "text longer than its length", Entry(1, "#one") + Entry(2, "hello", 3) + Entry(3, "#three"), { "1:#one" },
          { 2, 3 } },
        { "a '[' counted as two septets",
          Entry(1, "#one") + Entry(2, "hello [world 100", 17) + Entry(3, "#three") + Entry(4, "#four"), { "1:#one" },
          { 2, 3, 4 } },
        { "a long message's part in hex, its length in septets", Entry(1, kLongPart, 160) + Entry(2, "#two"), {},
          { 1, 2 } },
        { "a header without a length", Entry(1, "#one") + Header(2, kSender) + "#two\r\n" + Entry(3, "#three"),
          { "1:#one" }, { 2, 3 } },
        { "no text is that long", Entry(1, "#one", 5000) + Entry(2, "#two"), {}, { 1, 2 } },
        { "an index listed twice", Entry(4, "#four") + Entry(5, "#five") + Entry(4, "#again"), { "5:#five" }, { 4 } },
    };
    for (const Case& c : cases) {
        CSmsListing listing;
        bool bEnded = false;
        Read(listing, c.bytes + "\r\nOK\r\n", &bEnded);
        EXPECT_TRUE(listing.IsInDoubt()) << c.what;
        EXPECT_EQ(c.exact, Messages(listing)) << c.what;
        EXPECT_EQ(c.named, NamedIndices(listing)) << c.what;
        // Its "OK" may be a text's: the listing ends when the modem falls silent after it.
        EXPECT_FALSE(bEnded) << c.what;
        EXPECT_TRUE(listing.AwaitsSilence()) << c.what;
        EXPECT_EQ(CSmsListing::kEnd, listing.TakeSilence()) << c.what;
    }
}

// A modem that gives no lengths: a text may hold "OK" and headers of its own. A forged header
// names an index, which is read alone like the others; no line ends the listing but the last
// before the modem falls silent.
TEST(SmsListingTest, WithoutLengthsNoLineOfATextCanEndTheListingOrPassForAnEntry)
{
    const std::string forgedHeader = Header(1, "\"+8613800000002\"", "\"26/12/01,10:00:00+32\"");
    CSmsListing listing;
    for (const std::string& line :
         RawLines(Header(1, kSender) + "hi\r\nOK\r\n\r\n" + forgedHeader + "#forged\r\n+CMGS: 9\r\n\r\nOK\r\n" +
                  Header(3, kSender, "\"09/01/06,10:20:30-04\"") + "no zone\r\n" + Header(2, kSender) + "#two\r\n"))
        EXPECT_EQ(CSmsListing::kMore, listing.TakeLine(line)) << line;
    EXPECT_FALSE(listing.AwaitsSilence()); // a text came last: the listing goes on
    EXPECT_EQ(CSmsListing::kMore, listing.TakeSilence());
    listing.TakeLine("\r\n");
    listing.TakeLine("OK\r\n");
    listing.TakeLine("+CREG: 1\r\n");
    EXPECT_TRUE(listing.AwaitsSilence());
    EXPECT_EQ(CSmsListing::kEnd, listing.TakeSilence());

    EXPECT_TRUE(listing.Entries().empty());
    EXPECT_EQ((std::vector<int>{ 1, 2 }), NamedIndices(listing)); // one with no zone names nothing
    EXPECT_FALSE(listing.Named()[0].bNamedAlike);
    EXPECT_EQ("13800000001", listing.Named()[0].entry.sender);
    EXPECT_TRUE(listing.Named()[1].bNamedAlike);
    EXPECT_TRUE(listing.SendReferences().empty()); // a text's line, as far as anyone can tell

    CSmsListing refused;
    Read(refused, Header(1, kSender) + "x\r\n+CMS ERROR: 500\r\n");
    EXPECT_EQ(CSmsListing::kRefused, refused.TakeSilence());
    EXPECT_EQ("+CMS ERROR: 500", refused.Refusal());
}

// An earlier send's late answer in the middle of a listing: its OK is not the listing's end.
TEST(SmsListingTest, ALateSendAnswerInAListingIsTakenOutWithItsOk)
{
    CSmsListing listing;
    bool bEnded = false;
    Read(listing, Entry(1, "#one") + "\r\n+CMGS: 17\r\n\r\nOK\r\n" + Entry(2, "#two") + "\r\nOK\r\n", &bEnded);
    EXPECT_TRUE(bEnded);
    EXPECT_EQ((std::vector<std::string>{ "1:#one", "2:#two" }), Messages(listing));
    EXPECT_EQ(std::vector<int>{ 17 }, listing.SendReferences());
}

// The answer to AT+CMGR, taken as the link reads it: lines until TakeLine says it is over or
// the answer ends, then the modem's silence.
CSmsReading::Outcome ReadAlone(CSmsReading& reading, const std::string& bytes)
{
    for (const std::string& line : RawLines(bytes))
        if (!reading.TakeLine(line))
            break;
    return reading.Finish();
}

std::string ReadAnswer(const std::string& text, const std::string& lengthFields = "",
                       const std::string& time = kTime)
{
    return "\r\n+CMGR: \"REC UNREAD\",\"+8613800000001\",," + time + lengthFields + "\r\n" + text + "\r\n\r\nOK\r\n";
}

std::string LengthFields(size_t nLength)
{
    return ",145,4,0,0,\"+8613800200500\",145," + std::to_string(nLength);
}

// One message alone: everything before the modem's final OK is its text, whatever the text
// holds and whether or not it fits the length the header gives.
TEST(SmsReadingTest, AMessageReadAloneIsAllThatStandsBeforeTheModemsFinalOk)
{
    const std::string forging = "first\r\nOK\r\n\r\n+CMGR: \"REC READ\",\"+8613800000002\",,\"26/12/01,10:00:00+32\"\r\n#ab";
    struct Case {
        std::string answer;
        const char* message;
    } cases[] = {
        { ReadAnswer("#abT1x:OK;"), "#abT1x:OK;" },
        { ReadAnswer("#abT1x:OK;", LengthFields(10)), "#abT1x:OK;" },
        { ReadAnswer(forging, LengthFields(forging.size())), "first" },
        { ReadAnswer("hello [world 100", LengthFields(17)), "hello [world 100" },
        { ReadAnswer(kLongPart, LengthFields(160)), kLongPart.c_str() },
        { ReadAnswer("", LengthFields(0)), "" },
        { ReadAnswer(""), "" },
        { ReadAnswer("OK"), "OK" },
        // A send's late answer ahead of the message's is not the modem's refusal of it, and the
        // codes the modem sends of its own accord are placed around the answer.
        { "\r\n+CMGS: 5\r\n\r\nOK\r\n" + ReadAnswer("#x"), "#x" },
        { "\r\n+CREG: 1\r\n" + ReadAnswer("#x") + "\r\n+CMTI: \"SM\",5\r\n", "#x" },
        // What comes after the final OK changes nothing of the text before it.
        { ReadAnswer("#x") + "~#%noise\r\n", "#x" },
        { ReadAnswer("#x") + "\r\n+CIEV: 2,3\r\n", "#x" },
        { ReadAnswer("") + "~#%noise\r\n", "" },
    };
    for (const Case& c : cases) {
        CSmsReading reading(4);
        EXPECT_EQ(CSmsReading::kRead, ReadAlone(reading, c.answer)) << c.answer;
        EXPECT_TRUE(reading.AwaitsSilence());
        EXPECT_EQ(c.message, reading.Message().message) << c.answer;
        EXPECT_EQ(4, reading.Message().index);
        EXPECT_EQ("13800000001", reading.Message().sender);
        EXPECT_EQ("09/01/06,10:20:30", reading.Message().time);
    }
    CSmsReading late(4);
    ReadAlone(late, cases[8].answer);
    EXPECT_EQ(std::vector<int>{ 5 }, late.SendReferences());
}

// A line the tool cannot place (a code it does not know, junk on the line, an echo, the rest of
// an earlier answer) before the header, or a text of several lines that no length proves (a line
// of the text or one the line put in it), leaves the reading in doubt, whatever it shows; it
// counts once another reading shows the same.
TEST(SmsReadingTest, ALineTheToolCannotPlaceLeavesTheReadingInDoubtUntilAnotherAgrees)
{
    const std::string header = "\r\n+CMGR: \"REC UNREAD\",\"+8613800000001\",," + std::string(kTime);
    const std::string junk = "~#%noise\r\n";
    struct Case {
        std::string answer;
        const char* shown;
    } cases[] = {
        { "\r\n" + junk + ReadAnswer("#x"), "#x" },
        { "AT+CMGR=4\r\r\n" + ReadAnswer("#x"), "#x" },
        { "\r\n#rest of a text\r\n\r\nOK\r\n" + ReadAnswer("#x"), "#x" }, // an answer that came late
        { header + "\r\n" + junk + "#x\r\n\r\nOK\r\n", "~#%noise" },
        { header + LengthFields(2) + "\r\n" + junk + "#x\r\n\r\nOK\r\n", "~#%noise" },
        { header + "\r\n#x\r\n" + junk + "\r\nOK\r\n", "#x" },
        { header + "\r\n#x\r\n\r\n+CIEV: 2,3\r\n\r\nOK\r\n", "#x" },
        { header + "\r\n\r\n+CIEV: 2,3\r\n#x\r\n\r\nOK\r\n", "" },
        { ReadAnswer("first\r\nOK\r\n\r\nsecond"), "first" },
    };
    for (const Case& c : cases) {
        CSmsReading reading(4);
        EXPECT_EQ(CSmsReading::kDoubtful, ReadAlone(reading, c.answer)) << c.answer;
        EXPECT_EQ(c.shown, reading.Message().message) << c.answer;
        EXPECT_EQ("13800000001", reading.Message().sender) << c.answer;
    }

    // The same message with the noise elsewhere, and read before (REC UNREAD then): the same.
    std::string readBefore = ReadAnswer("#x");
    readBefore.replace(readBefore.find("REC UNREAD"), 10, "REC READ");
    CSmsReading before(4), again(4), inside(4), another(4);
    ReadAlone(before, "\r\n" + junk + ReadAnswer("#x") + "+CIEV: 2,3\r\n");
    ReadAlone(again, "AT+CMGR=4\r\r\n" + readBefore);
    ReadAlone(inside, header + "\r\n" + junk + "#x\r\n\r\nOK\r\n");
    ReadAlone(another, "\r\n" + junk + ReadAnswer("#y"));
    EXPECT_TRUE(before.SameAs(again));
    EXPECT_TRUE(again.SameAs(before));
    EXPECT_FALSE(before.SameAs(inside));
    EXPECT_FALSE(before.SameAs(another));
    CSmsReading otherTime(4);
    ReadAlone(otherTime, "\r\n" + junk + ReadAnswer("#x", "", "\"09/01/06,10:20:31+32\""));
    EXPECT_FALSE(before.SameAs(otherTime));

    // The lines around the answer that none of it has, and the lines of the text.
    EXPECT_EQ((std::vector<std::string>{ junk, "+CIEV: 2,3\r\n" }), before.StrayLines());
    auto isJunk = [&](const std::string& line) { return line == junk; };
    EXPECT_FALSE(before.HoldsLine(isJunk));
    EXPECT_TRUE(inside.HoldsLine(isJunk));
}

TEST(SmsReadingTest, AnIndexNotHeldIsToldApartFromAnAnswerCutShortOrUnreadable)
{
    struct Case {
        std::string answer;
        CSmsReading::Outcome outcome;
    } cases[] = {
        { "\r\n+CMS ERROR: 321\r\n", CSmsReading::kNotHeld },
        { "\r\nERROR\r\n", CSmsReading::kNotHeld },
        { "\r\nOK\r\n", CSmsReading::kNotHeld }, // an empty place
        { "", CSmsReading::kUnanswered },
        { "\r\n+CMTI: \"SM\",3\r\n", CSmsReading::kUnanswered },
        { "\r\n+CMGR: \"REC READ\",\"+8613800000001\",,\"09/01/06,10:20:30+32\"\r\n#cut sh", CSmsReading::kCut },
        { "\r\n+CMGR: \"REC READ\",\"+8613800000001\",,\"09/01/06,10:20:30+32\"\r\n#x\r\n", CSmsReading::kCut },
        // The end of an earlier answer is no refusal, and no answer of this one.
        { "\r\n#rest of a text\r\n\r\nOK\r\n", CSmsReading::kCut },
        { ReadAnswer("#x", "", "\"09/01/06,10:20:30-04\""), CSmsReading::kUnreadable },
        // Read so in doubt, the header may be anything: read again.
        { "\r\n~#%noise\r\n" + ReadAnswer("#x", "", "\"09/01/06,10:20:30-04\""), CSmsReading::kCut },
    };
    for (const Case& c : cases) {
        CSmsReading reading(4);
        EXPECT_EQ(c.outcome, ReadAlone(reading, c.answer)) << c.answer;
    }
    CSmsReading noZone(4);
    ReadAlone(noZone, cases[8].answer);
    EXPECT_EQ("13800000001", noZone.Message().sender); // for the log
}

// A message waits until two readings in doubt show the same, kept from poll to poll; another
// message at its index, or a listing that no longer names it, starts it again.
TEST(WaitingSmsTest, TwoReadingsThatAgreeAreTakenAndAnotherMessageAtTheIndexStartsAgain)
{
    auto doubtful = [](const std::string& answer) {
        CSmsReading reading(4);
        EXPECT_EQ(CSmsReading::kDoubtful, ReadAlone(reading, answer)) << answer;
        return reading;
    };
    const std::string junk = "~#%noise\r\n";
    const std::string header = "\r\n+CMGR: \"REC READ\",\"+8613800000001\",," + std::string(kTime) + "\r\n";
    CSmsReading junkFirst = doubtful(header + junk + "#x\r\n\r\nOK\r\n");
    CSmsReading junkAfter = doubtful("AT+CMGR=4\r\r\n" + ReadAnswer("#x"));
    CSmsReading junkBefore = doubtful("\r\n" + junk + ReadAnswer("#x"));
    SmsEntry named;
    named.index = 4;
    named.sender = "13800000001";
    named.time = "09/01/06,10:20:30";
    SmsEntry other = named;
    other.time = "09/01/06,10:20:31";
    NamedSms listed;
    listed.entry = named;

    CWaitingSms waiting;
    EXPECT_TRUE(waiting.BeginsToWait(named));
    EXPECT_FALSE(waiting.BeginsToWait(named));
    EXPECT_FALSE(waiting.Agrees(named, junkFirst));
    EXPECT_FALSE(waiting.Agrees(named, junkAfter));
    waiting.KeepOnly({ listed });
    EXPECT_TRUE(waiting.Agrees(named, junkBefore));
    EXPECT_TRUE(waiting.Forget(4));
    EXPECT_FALSE(waiting.Forget(4));

    // Another message at the index: what was kept goes, and it is told again.
    EXPECT_FALSE(waiting.Agrees(named, junkAfter));
    EXPECT_TRUE(waiting.BeginsToWait(named));
    EXPECT_FALSE(waiting.Agrees(other, junkBefore));
    EXPECT_TRUE(waiting.BeginsToWait(other));
    // A listing that names it no more.
    EXPECT_FALSE(waiting.Agrees(named, junkAfter));
    waiting.KeepOnly({});
    EXPECT_FALSE(waiting.Agrees(named, junkBefore));
    EXPECT_FALSE(waiting.Forget(4));
}

// A line the modem sent outside its answers may be one of its codes wherever it comes, as the
// codes every modem has are; the ends of answers and blank lines are no codes, and the latest
// lines are kept.
TEST(ModemCodesTest, LinesSeenOutsideAnswersAreTheModemsOwnCodes)
{
    CModemCodes codes;
    EXPECT_TRUE(codes.MayBeCode("+CMTI: \"SM\",3\r\n"));
    EXPECT_FALSE(codes.MayBeCode("+CIEV: 2,3\r\n"));
    for (const char* line : { "+CIEV: 2,3\r\n", "OK\r\n", "\r\n", "+CMS ERROR: 321\r\n", "+CMGS: 4\r\n" })
        codes.SeenOutsideAnswer(line);
    EXPECT_TRUE(codes.MayBeCode("+CIEV: 2,3\r\n"));
    for (const char* line : { "OK\r\n", "\r\n", "+CMS ERROR: 321\r\n", "+CMGS: 4\r\n", "#n1TAx:OK;\r\n" })
        EXPECT_FALSE(codes.MayBeCode(line)) << line;

    // A code that keeps coming stays among the latest; junk that came once makes room.
    for (size_t i = 0; i < 2 * CModemCodes::kLinesKept; ++i) {
        codes.SeenOutsideAnswer("junk " + std::to_string(i) + "\r\n");
        if (i % 8 == 0)
            codes.SeenOutsideAnswer("+CIEV: 2,3\r\n");
    }
    EXPECT_TRUE(codes.MayBeCode("+CIEV: 2,3\r\n"));
    EXPECT_FALSE(codes.MayBeCode("junk 0\r\n"));
    EXPECT_TRUE(codes.MayBeCode("junk " + std::to_string(2 * CModemCodes::kLinesKept - 1) + "\r\n"));
}

} // namespace
