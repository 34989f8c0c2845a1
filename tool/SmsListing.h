// The modem's listing of its stored messages (the answer to AT+CMGL="ALL" in text mode), taken
// line by line: every entry is a header line and its text,
//     +CMGL: 3,"REC UNREAD","+8613800000000",,"09/01/06,10:20:30+32",145,11
//     the message
// and the listing ends with "OK", or with a refusal ("+CMS ERROR: 302" from a modem in PDU
// mode). Free of window code, so that it is also built natively.
//
// The modem puts each text raw under its header, line breaks and all: a text can hold a line
// that looks like a header, or "OK". Where the header gives the text's length (the last field,
// after the type of the sender's number; the modem gives it once told AT+CSDH=1) and the text
// fits it, exactly that many characters are the text, whatever they look like: the entry is
// read exactly.
//
// From the first entry that cannot be read so (a text that does not fit its length, as from a
// modem that counts a '[' as two septets; a header without a length; an index listed twice) the
// listing cannot be trusted: any line after it may be a text's. Then no entry is taken from it,
// but every index that a header line names is kept, to be read alone (AT+CMGR), where no text
// can pose as another message: a forged header names an index that the modem either does not
// hold or holds a message of its own under. A line "OK" may then be a text's too, so the
// listing's end is its last "OK" before the modem falls silent. Lines after it that name no
// message (noise on the line, a code the tool does not know) do not undo that end: were they a
// text that went on past a line "OK", it is read alone all the same, and a message whose header
// did not come is named by the next listing.
#pragma once

#include "AnswerEnd.h"

#include <string>
#include <vector>

struct SmsEntry {
    int index = 0;       // where the modem stores it: what AT+CMGR reads and AT+CMGD deletes
    std::string sender;  // the number, without quotes and without a leading "+86"
    std::string time;    // the modem's time stamp up to its zone: "09/01/06,10:20:30"
    std::string message; // the first line of the text
};

// Whether two headers name the same message: the same index, sender and time.
bool IsNamedAlike(const SmsEntry& a, const SmsEntry& b);

// An index that header lines name where the listing cannot be trusted.
struct NamedSms {
    SmsEntry entry;          // the index, with the sender and time of the first header naming it
    bool bNamedAlike = true; // every header naming it gave that sender and time
};

// Reads a header line into the entry (its index, sender and time). False when the entry is to
// be skipped: a negative index, a field missing, or a time stamp with no '+'.
bool ParseListingHeader(const std::string& line, SmsEntry& entry);
// Reads the fields that follow the index in a listing's header, and that begin the header of a
// message read alone: status, sender, the name the phone book gives the sender, time stamp.
bool ParseMessageFields(std::string fields, SmsEntry& entry);
// The length of the text that a header line ("+CMGL:" or "+CMGR:") gives in its last field,
// or -1 where it gives none.
int ListedTextLength(const std::string& line);
// What of a text is handed on: its first line, without its end. A lone '\n' ends it too, so
// that no message ever carries a line break into the log.
std::string MessageLine(const std::string& text);

class CSmsListing {
public:
    enum Step { kMore, kEnd, kRefused };

    // Takes the next line, as read with its end; blank lines ("\r\n") too, since they may be
    // part of a text. kEnd at the line "OK", kRefused at an error answer (where an entry's text
    // is awaited, any line is its text). Once the listing is in doubt, always kMore: its end
    // is told by TakeSilence.
    Step TakeLine(const std::string& line);
    // The modem fell silent after the lines taken. kEnd or kRefused where the listing was in
    // doubt and its last "OK" or error came with no header after it; kMore where it was cut
    // short.
    Step TakeSilence();
    // Whether the lines taken may be the whole of a listing in doubt: the reader then waits
    // for the modem to fall silent, and codes it sends of its own accord do not put that off.
    bool AwaitsSilence() const { return m_bInDoubt && m_end.HasEnded() && !m_bNamedSinceEnd; }
    // The error answer that refused the listing, without its line end.
    const std::string& Refusal() const { return m_refusal; }

    // The entries read exactly, in listing order. An entry whose text never came (the listing
    // ended or timed out after its header) is not among them.
    const std::vector<SmsEntry>& Entries() const { return m_entries; }
    // Whether the listing could not be trusted from some entry on.
    bool IsInDoubt() const { return m_bInDoubt; }
    // The indices to be read alone: named by a header from there on, or listed exactly and
    // then named again. Each once, in the order first named; none of them among Entries().
    const std::vector<NamedSms>& Named() const { return m_named; }
    // The answers "+CMGS: <reference>" to earlier sends that came in the middle of the listing
    // while it could be trusted (-1 where the reference could not be read); the OK that ends
    // each is theirs, not the listing's. In a listing in doubt such a line may be a text's.
    const std::vector<int>& SendReferences() const { return m_sendReferences; }

private:
    enum Awaiting { kNothing, kTextOfLength };

    void TakeHeader(const std::string& line);
    void TakeTextOfLength(const std::string& line);
    void EndEntry(const std::string& text);
    void BeginDoubt();
    void TakeLineInDoubt(const std::string& line);
    void Name(const SmsEntry& entry);

    std::vector<SmsEntry> m_entries;
    std::vector<NamedSms> m_named;
    std::vector<int> m_sendReferences;
    std::string m_refusal;
    SmsEntry m_pending;
    bool m_bPendingKept = false; // the header was read whole: the entry counts once its text is in
    Awaiting m_awaiting = kNothing;
    size_t m_nTextLength = 0;
    std::string m_text; // of a text of known length, as read so far
    bool m_bSendAnswerOpen = false;
    bool m_bInDoubt = false;
    CAnswerEnd m_end; // of a listing in doubt
    bool m_bNamedSinceEnd = false; // a header came after its last "OK" or error
};
