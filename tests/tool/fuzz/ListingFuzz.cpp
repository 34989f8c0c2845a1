// Bytes from the modem, read into lines and the lines into a listing as the poll reads it.
// Whatever comes, every entry has a usable index and a one-line text. And the same bytes as the
// text of one message, under a header that gives its length, are that message's text and
// nothing else: no text can pass for an entry of its own or end the listing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "AtLine.h"
#include "SmsListing.h"

namespace {

void ReadAsListing(const std::string& bytes, CSmsListing& listing, bool& bEnded)
{
    CAtLine line;
    bEnded = false;
    for (char ch : bytes) {
        if (!line.AddToRawLine(ch))
            continue;
        SmsEntry entry;
        ParseListingHeader(line.Text(), entry);
        CSmsListing::Step step = listing.TakeLine(line.Text());
        line.Clear();
        if (step != CSmsListing::kMore) {
            bEnded = step == CSmsListing::kEnd;
            return;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    for (bool bLengthsDue : { false, true }) {
        CSmsListing listing(bLengthsDue);
        bool bEnded = false;
        ReadAsListing(bytes, listing, bEnded);
        for (const SmsEntry& entry : listing.Entries())
            if (entry.index < 0 || entry.message.find_first_of(std::string("\r\n\0", 3)) != std::string::npos)
                std::abort();
    }

    if (size > 1024)
        return 0;
    std::string entry = "+CMGL: 1,\"REC UNREAD\",\"+8613800000001\",,\"09/01/06,10:20:30+32\",145," +
                        std::to_string(size) + "\r\n" + bytes + "\r\nOK\r\n";
    CSmsListing listing(true);
    bool bEnded = false;
    ReadAsListing(entry, listing, bEnded);
    std::string text = bytes;
    for (char& ch : text)
        if (ch == '\0')
            ch = ' ';
    if (!bEnded || listing.IsSuspect() || listing.Entries().size() != 1 ||
        listing.Entries()[0].message != text.substr(0, text.find_first_of("\r\n")))
        std::abort();
    return 0;
}
