// The modem's listing of its stored messages (the answer to AT+CMGL="ALL" in text mode), taken
// line by line: every entry is a header line and its text,
//     +CMGL: 3,"REC UNREAD","+8613800000000",,"09/01/06,10:20:30+32",145,11
//     the message
// and the listing ends with "OK", or with a refusal ("+CMS ERROR: 302" from a modem in PDU
// mode). Free of window code, so that it is also built natively.
//
// The modem puts each text raw under its header, line breaks and all: a text can hold a line
// that looks like a header, or "OK". Where the header gives the text's length (the last field,
// after the type of the sender's number; the modem gives it once told AT+CSDH=1), exactly that
// many characters are the text, whatever they look like. Where it does not, the text is the
// line under the header, and a text can still pass for entries of its own.
#pragma once

#include <set>
#include <string>
#include <vector>

struct SmsEntry {
    int index = 0;       // where the modem stores it: what AT+CMGD deletes
    std::string sender;  // the number, without quotes and without a leading "+86"
    std::string time;    // the modem's time stamp up to its zone: "09/01/06,10:20:30"
    std::string message; // the first line of the text
};

// Reads a header line into the entry (its index, sender and time). False when the entry is to
// be skipped: a negative index, a field missing, or a time stamp with no '+'.
bool ParseListingHeader(const std::string& line, SmsEntry& entry);
// The length of the text that the header line gives in its last field, or -1 where it gives
// none.
int ListedTextLength(const std::string& line);

class CSmsListing {
public:
    enum Step { kMore, kEnd, kRefused };

    // bLengthsDue: the modem was told to give every text's length, so a header without one
    // means it no longer does as told.
    explicit CSmsListing(bool bLengthsDue = false) : m_bLengthsDue(bLengthsDue) {}

    // Takes the next line, as read with its end; blank lines ("\r\n") too, since they may be
    // part of a text. kEnd at the line "OK", kRefused at an error answer (where an entry's text
    // is awaited, any line is its text).
    Step TakeLine(const std::string& line);
    // The error answer that refused the listing, without its line end.
    const std::string& Refusal() const { return m_refusal; }

    // The entries read whole, in listing order. An entry whose text never came (the listing
    // ended or timed out after its header) is not among them.
    const std::vector<SmsEntry>& Entries() const { return m_entries; }
    // Whether the listing cannot be taken as the modem's own: an index came twice, a text did
    // not fit the length its header gave, or a header gave no length where one was due. Then
    // none of its entries can be told from a text that imitates one.
    bool IsSuspect() const { return m_bSuspect; }
    // The answers "+CMGS: <reference>" to earlier sends that came in the middle of the listing
    // (-1 where the reference could not be read); the OK that ends each is theirs, not the
    // listing's.
    const std::vector<int>& SendReferences() const { return m_sendReferences; }

private:
    enum Awaiting { kNothing, kTextLine, kTextOfLength };

    void TakeHeader(const std::string& line);
    void TakeTextOfLength(const std::string& line);
    void EndEntry(const std::string& text);

    std::vector<SmsEntry> m_entries;
    std::set<int> m_indices;
    std::vector<int> m_sendReferences;
    std::string m_refusal;
    SmsEntry m_pending;
    bool m_bPendingKept = false; // the header was read whole: the entry counts once its text is in
    Awaiting m_awaiting = kNothing;
    size_t m_nTextLength = 0;
    std::string m_text; // of a text of known length, as read so far
    bool m_bSendAnswerOpen = false;
    bool m_bSuspect = false;
    bool m_bLengthsDue;
};
