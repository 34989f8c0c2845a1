// A GSM modem as its serial line shows it: what a program writes goes in (Receive), what the
// modem answers comes out when it is due (TakeOutput). Free of window and port code: a driver
// moves the bytes and gives the time.
//
// Like a real one at its worst, it comes up (and comes back from a restart) in PDU mode with
// its echo on; it echoes what it receives until ATE0 and answers AT, ATE0/ATE1, ATZ, AT+CMGF,
// AT+CSDH (whether a listing gives each text's type of number and length; modems count that
// length in different ways, and some do not give it at all), AT+CMGS (the "> " prompt, the
// text up to Ctrl-Z, or ESC that cancels it, then, once the network has taken the message
// seconds later, "+CMGS: <ref>" and OK; each message taken has the next reference), AT+CMGL,
// AT+CMGR (one message, "+CMS ERROR: 321" where it holds none), AT+CMGD and anything else with
// ERROR; a command that needs text mode is refused with "+CMS ERROR: 302" in PDU mode. It
// goes on taking commands while a message is with the
// network, so that late answer may come in the middle of a later exchange. A message's text is
// listed raw, line breaks and all, as a real modem lists it. It keeps a message store with indexes, status and time stamps,
// and announces each message that arrives with the unsolicited "+CMTI:"; it can send steady
// unsolicited codes of any kind, and a noisy line: codes the tool may not know at any moment,
// also between two lines of an answer, and junk lines in its answers. Its answers go out at the
// line's rate (9600 baud unless set), one whole answer at a time but for that noise; unsolicited
// codes wait while the text of a message is typed.
//
// Messages arrive when a test says so, at a given time or during a listing; a scripted device
// answers a message sent to it after a delay. Faults can be set per command, and every byte
// received is kept in a transcript.
#pragma once

#include "ScriptedDevice.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace gsmsim {

// Microseconds on the driver's clock.
typedef std::uint64_t Micros;

enum class Fault {
    Silence,    // no answer at all (AT+CMGS: the text is taken in, nothing is sent or answered)
    Error,      // "ERROR" instead of the answer (AT+CMGS: instead of the prompt)
    Delay,      // the answer comes delayMs late
    NoPrompt,   // AT+CMGS: no "> ", the text is taken all the same
    NoCmgs,     // AT+CMGS: the message is refused after its text: "+CMS ERROR: 500", no "+CMGS:"
    Dribble,    // the answer goes out one byte at a time, delayMs apart
    Garbage,    // garbage and NUL bytes, ending in CR LF, ahead of the answer
    CutListing, // AT+CMGL, AT+CMGR: the answer stops after cutAfter bytes, with no OK
    Reset,      // after the answer the modem restarts: echo on, PDU mode
    SlowReference, // AT+CMGS: "+CMGS: " comes, then the reference and OK delayMs later
    CodeFirst,  // a message arrives just then: its "+CMTI:" goes out ahead of the answer
    HeldAnswer, // AT+CMGS: the network answers the message only when ReleaseHeldAnswers() says so
    JunkLine,   // a line of junk between two lines of the answer, at a place and of bytes that
                // change from answer to answer
    JunkBeforeText, // AT+CMGR, AT+CMGL: a line of junk between each message's header and its text
};

struct FaultRule {
    std::string command; // the commands it spoils, by their beginning ("ATE0", "AT+CMGL", ...)
    Fault fault;
    int times = 1;            // how many of them; -1: all
    unsigned delayMs = 0;     // Delay, Dribble, SlowReference
    std::size_t cutAfter = 0; // CutListing
};

struct StoredSms {
    int index = 0;
    std::string status;    // "REC UNREAD" until listed or read, then "REC READ"
    std::string sender;    // the field as the listing shows it: "\"+8613800000000\"", quotes and all
    std::string timeStamp; // likewise: "\"09/01/06,10:20:30+32\""
    std::string text;
    std::string userDataHeader; // the octets of a part of a long message: it is shown in hexadecimal digits
};

// How the modem gives a text's length once told AT+CSDH=1.
enum class Lengths {
    Bytes,    // the text's bytes as it shows them
    Septets,  // GSM 7-bit septets: an extension character ('[', ']', '{', '}', '~', '^', '\\', '|')
              // counts two, though it shows one byte
    Withheld, // AT+CSDH=1 is answered OK, and no length is ever shown
    Unknown,  // AT+CSDH is not known: ERROR
};

struct SentSms {
    std::string number; // as given to AT+CMGS, without quotes
    std::string text;
};

class GsmModem {
public:
    GsmModem();

    // Settings.
    void SetEcho(bool bEcho) { m_bEcho = bEcho; }
    void SetTextMode(bool bTextMode) { m_bTextMode = bTextMode; }
    // Whether a listing's headers end in the type of number and the text's length (AT+CSDH=1).
    void SetShowTextLengths(bool bShow) { m_bShowLengths = bShow; }
    // How it gives the lengths once asked for them: as the texts' bytes unless set.
    void SetLengths(Lengths lengths) { m_lengths = lengths; }
    // Bytes a second on the line; 0 puts every answer out at once. 960 (the default) is 9600 baud.
    void SetLineRate(unsigned nBytesPerSecond) { m_nLineRate = nBytesPerSecond; }
    // From the Ctrl-Z that ends a message to the network's answer; 3000 ms unless set.
    void SetNetworkDelay(unsigned ms) { m_nNetworkDelayMs = ms; }
    // A pause before each entry of a listing but the first, as a modem that reads each message
    // from its SIM makes.
    void SetListingPause(unsigned ms) { m_nListingPauseMs = ms; }
    // The next message taken gets this reference (0 to 255).
    void SetNextReference(int reference) { m_nNextReference = reference % 256; }
    // Whether a message that arrives is announced with "+CMTI:" (it is unless set off).
    void SetNewMessageIndications(bool bOn) { m_bIndications = bOn; }
    // Whether ESC and Ctrl-Z outside a message's text go into the command line like any other
    // byte, as some modems take them (unless set, they are passed over there).
    void SetKeepsControlBytes(bool bKeep) { m_bKeepsControlBytes = bKeep; }
    // An unsolicited line ("+CREG: 1", "RDY", ...) that goes out at once and then every periodMs.
    void AddSteadyCode(const std::string& line, unsigned periodMs);
    // The same at any moment: on a line that carries an answer, between two of the answer's lines
    // (the first line's end after the code fell due). A status code of the modem's own ("+CIEV:
    // 2,3"), or anything a noisy line makes of one.
    void AddNoiseCode(const std::string& line, unsigned periodMs);
    void AddFault(const FaultRule& rule) { m_faults.push_back(rule); }
    // The line falls quiet: the steady codes stop, and the faults still due are dropped.
    void ClearSteadyCodes() { m_steady.clear(); }
    void ClearFaults() { m_faults.clear(); }
    // The modem restarts: echo on, PDU mode, no text lengths, a message being typed is dropped,
    // the answers not yet due never come, and the next message taken gets the reference 1.
    void Restart();
    // The network answers the messages whose answer it held back (HeldAnswer), now.
    void ReleaseHeldAnswers();

    // Messages arriving. The sender and time stamp are the listing's fields as they stand
    // (Quoted() makes the usual form); an empty time stamp gets one from the modem's clock.
    // StoreMessage puts a message in the store as if it had arrived before (no "+CMTI:"); it
    // returns the index the message is stored under (-1: the store is full). The others arrive
    // while the modem runs.
    int StoreMessage(const std::string& sender, const std::string& text, const std::string& timeStamp = "");
    // A part of a long message in the GSM 7-bit alphabet, as if it had arrived before: its user
    // data, the header that numbers the part and the septets of its text, is shown in
    // hexadecimal digits, its length counted in septets.
    int StoreLongMessagePart(const std::string& sender, const std::string& text, int reference, int nParts, int nPart);
    void ScheduleMessage(Micros at, const std::string& sender, const std::string& text);
    // Arrives while the next listing goes out, once nEntries of its entries are out; it is not
    // in that listing.
    void ArriveDuringListing(std::size_t nEntries, const std::string& sender, const std::string& text);
    // A device with this number answers each message sent to it with the reply, delayMs after
    // the network took the message, from "+86" and the number.
    void AddDevice(const std::string& number, const std::string& reply, unsigned delayMs);
    // A terminal with this number answers each command frame sent to it as a ScriptedDevice
    // does, delayMs after the network took the message, from "+86" and the number.
    void AddTerminal(const std::string& number, unsigned delayMs);
    // The terminal of the number, or nullptr.
    ScriptedDevice* Terminal(const std::string& number);

    // The line.
    void Receive(const char* pData, std::size_t nSize, Micros now);
    // The bytes due by now, in order.
    std::string TakeOutput(Micros now);
    // Fires what is scheduled up to now.
    void Advance(Micros now);
    // The line took nothing for that long (the far end did not read): what waits to go out goes
    // that much later, at the line's rate from where it stopped.
    void HoldLine(Micros held);

    // What happened.
    const std::string& Transcript() const { return m_transcript; }
    void ClearTranscript() { m_transcript.clear(); }
    const std::vector<StoredSms>& Store() const { return m_store; }
    const std::vector<SentSms>& Sent() const { return m_sent; }
    // The messages AT+CMGD deleted, in the order it deleted them.
    const std::vector<StoredSms>& Deleted() const { return m_deleted; }
    void ClearDeleted() { m_deleted.clear(); }
    bool Echo() const { return m_bEcho; }
    bool TextMode() const { return m_bTextMode; }
    bool ShowsTextLengths() const { return m_bShowLengths; }
    // It waits for the text of a message (after AT+CMGS, until Ctrl-Z or ESC).
    bool TakingText() const { return m_bTakingText; }
    // Nothing is left to go out on the line.
    bool Quiet() const { return m_outgoing.empty() && m_output.empty(); }

    static std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
    static const std::size_t kCapacity = 255;

private:
    struct Pending {
        Micros due;
        char byte;
    };
    struct Scheduled {
        Micros at;
        std::string sender;
        std::string text;
    };
    struct Arrival {
        std::size_t nEntries;
        std::string sender;
        std::string text;
    };
    struct Device {
        std::string number;
        std::string reply;
        unsigned delayMs;
        bool bTerminal;
        ScriptedDevice terminal;
    };
    // How one answer goes out.
    struct Answer {
        Micros at = 0;
        bool bDribble = false;
        unsigned gapMs = 0;
        std::size_t pauseBefore = std::string::npos; // the byte that waits pauseMs
        unsigned pauseMs = 0;
    };
    // An answer made and not yet on the line.
    struct Outgoing {
        Answer answer;
        std::string bytes;
        bool bUnsolicited;
    };
    struct Steady {
        std::string line;
        unsigned periodMs;
        Micros due;
        bool bAnyMoment; // between two lines of an answer on the line too
    };

    void Arrive(const std::string& sender, const std::string& text);
    void Unsolicited(const std::string& line, Micros at);
    void Interrupt(const std::string& line, Micros at);
    std::string JunkLine();
    unsigned Draw(unsigned n);
    std::string WithJunkLine(const std::string& answer, std::vector<std::size_t>* pEntryEnds = nullptr);
    void PutOnLine(Micros now);
    void TakeByte(char ch, Micros now);
    void TakeTextByte(char ch, Micros now);
    void RunCommand(const std::string& command, Micros now);
    void RunSend(const std::string& number, const FaultRule* pFault, Micros now);
    void FinishSend(Micros now);
    void RunList(const std::string& status, const FaultRule* pFault, Micros now);
    void SendListing(const std::string& listing, const std::vector<std::size_t>& entryEnds, const Answer& answer);
    void RunRead(const std::string& argument, const FaultRule* pFault, Micros now);
    void RunDelete(const std::string& argument, const FaultRule* pFault, Micros now);
    std::string Shown(const StoredSms& sms) const;
    std::string JunkBefore(const FaultRule* pFault);
    std::size_t ShownLength(const StoredSms& sms) const;
    const FaultRule* TakeFault(const std::string& command);
    Answer AnswerFor(const FaultRule* pFault, Micros now) const;
    void Queue(const std::string& bytes, const Answer& answer);
    void Send(const std::string& bytes, const Answer& answer, bool bUnsolicited = false);
    void Reply(const std::string& bytes, const FaultRule* pFault, Micros now);
    std::string StampAt(Micros now) const;

    bool m_bEcho = true;
    bool m_bTextMode = false;
    bool m_bShowLengths = false;
    Lengths m_lengths = Lengths::Bytes;
    unsigned m_nListingPauseMs = 0;
    unsigned m_nLineRate = 960;
    unsigned m_nNetworkDelayMs = 3000;
    bool m_bIndications = true;
    bool m_bKeepsControlBytes = false;
    std::string m_command;
    // A message being typed after AT+CMGS.
    bool m_bTakingText = false;
    std::string m_sendNumber;
    std::string m_sendText;
    const FaultRule* m_pSendFault = nullptr;
    FaultRule m_sendFault;
    int m_nNextReference = 1;
    std::vector<std::string> m_heldAnswers;

    std::vector<FaultRule> m_faults;
    std::vector<StoredSms> m_store;
    std::vector<SentSms> m_sent;
    std::vector<StoredSms> m_deleted;
    std::vector<Scheduled> m_scheduled;
    std::vector<Arrival> m_arrivals;
    std::vector<Device> m_devices;
    std::vector<Steady> m_steady;
    std::vector<Outgoing> m_outgoing;
    std::deque<Pending> m_output; // on the line
    Micros m_lineFreeAt = 0;
    char m_lastOut = '\n'; // the last byte the line took
    std::uint32_t m_noise = 1; // draws the noise's bytes and places
    Micros m_now = 0;
    std::string m_transcript;
};

} // namespace gsmsim
