// Bytes from the modem, read into lines and the lines into a listing as the poll reads it, and
// into the answer to a message read alone. Whatever comes, every entry has a usable index and a
// one-line text, and no index is both read from the listing and left to be read alone. And the
// same bytes as the text of one message, under a header that gives its length, or as the text
// of a message read alone, whatever length its header gives, are that message's text and
// nothing else: no text can pass for an entry of its own or end the listing or the answer. A
// message read alone is certain where its length proves it; and a line of junk put anywhere in
// the answer never leaves it certain of anything but the message's own text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "AtLine.h"
#include "SmsListing.h"
#include "SmsReading.h"

namespace {

template <class Answer>
void ReadLines(const std::string& bytes, Answer take)
{
    CAtLine line;
    for (char ch : bytes) {
        if (!line.AddToRawLine(ch))
            continue;
        bool bMore = take(line.Text());
        line.Clear();
        if (!bMore)
            return;
    }
}

bool IsOneLine(const std::string& text)
{
    return text.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

std::string AsRead(std::string text)
{
    std::replace(text.begin(), text.end(), '\0', ' ');
    return MessageLine(text);
}

void CheckListing(const std::string& bytes)
{
    CSmsListing listing;
    ReadLines(bytes, [&](const std::string& line) { return listing.TakeLine(line) == CSmsListing::kMore; });
    listing.TakeSilence();
    std::set<int> indices;
    for (const SmsEntry& entry : listing.Entries())
        if (entry.index < 0 || !IsOneLine(entry.message) || !indices.insert(entry.index).second)
            std::abort();
    for (const NamedSms& named : listing.Named())
        if (named.entry.index < 0 || !indices.insert(named.entry.index).second)
            std::abort();
}

void CheckTextOfKnownLength(const std::string& bytes)
{
    std::string entry = "+CMGL: 1,\"REC UNREAD\",\"+8613800000001\",,\"09/01/06,10:20:30+32\",145," +
                        std::to_string(bytes.size()) + "\r\n" + bytes + "\r\nOK\r\n";
    CSmsListing listing;
    bool bEnded = false;
    ReadLines(entry, [&](const std::string& line) {
        bEnded = listing.TakeLine(line) == CSmsListing::kEnd;
        return !bEnded;
    });
    if (!bEnded || listing.IsInDoubt() || listing.Entries().size() != 1 ||
        listing.Entries()[0].message != AsRead(bytes))
        std::abort();
}

CSmsReading::Outcome ReadAlone(const std::string& bytes, CSmsReading& reading)
{
    ReadLines(bytes, [&](const std::string& line) { return reading.TakeLine(line); });
    return reading.Finish();
}

void CheckAnswer(const std::string& bytes)
{
    CSmsReading reading(1);
    if (ReadAlone(bytes, reading) == CSmsReading::kRead && !IsOneLine(reading.Message().message))
        std::abort();
}

// A line of junk between any two lines of the answer: what is read with certainty is the text.
void CheckJunkInAnswer(const std::string& answer, const std::string& bytes)
{
    const std::string junk = "~#%noise\r\n";
    for (size_t at = answer.find('\n'); at != std::string::npos && at + 1 < answer.size(); at = answer.find('\n', at + 1)) {
        CSmsReading reading(1);
        if (ReadAlone(answer.substr(0, at + 1) + junk + answer.substr(at + 1), reading) == CSmsReading::kRead &&
            reading.Message().message != AsRead(bytes))
            std::abort();
    }
}

// The modem's own answer with the bytes as its text: with no length, the right one, or any other.
void CheckTextReadAlone(const std::string& bytes)
{
    const std::string lengths[] = { "", ",145,4,0,0,\"+8613800200500\",145," + std::to_string(bytes.size()),
                                    ",145,4,0,0,\"+8613800200500\",145," + std::to_string(bytes.size() / 2) };
    for (const std::string& length : lengths) {
        CSmsReading reading(1);
        std::string answer = "\r\n+CMGR: \"REC READ\",\"+8613800000001\",,\"09/01/06,10:20:30+32\"" + length + "\r\n" +
                             bytes + "\r\n\r\nOK\r\n";
        CSmsReading::Outcome outcome = ReadAlone(answer, reading);
        bool bProven = &length == &lengths[1];
        if ((outcome != CSmsReading::kRead && (bProven || outcome != CSmsReading::kDoubtful)) ||
            reading.Message().message != AsRead(bytes) || reading.Message().sender != "13800000001")
            std::abort();
        CheckJunkInAnswer(answer, bytes);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    CheckListing(bytes);
    CheckAnswer(bytes);
    if (size > 1024)
        return 0;
    CheckTextOfKnownLength(bytes);
    CheckTextReadAlone(bytes);
    return 0;
}
