// The modem's answer to AT+CMGR=<index> in text mode, taken line by line: the one message it
// stores there,
//     +CMGR: "REC READ","+8613800000000",,"09/01/06,10:20:30+32",145,4,0,0,"+8613800200500",145,11
//     the message
//
//     OK
// (the fields after the time stamp only once told AT+CSDH=1), or an error where it holds none.
// Free of window code, so that it is also built natively.
//
// Everything between the header and the modem's final OK is that message's text, whatever it
// holds: nothing else was asked for, so no line of it can pose as another message. Where the
// text is not of the length its header gives (a modem that counts septets, or one that shows a
// message in hexadecimal digits), the length cannot tell where it ends, and a line "OK" in it
// could be taken for the modem's: what was left of the text would then come with the next
// command's answer, and could pose as that. So the end is the last "OK" before the modem falls
// silent (CAnswerEnd), which no text can bring about: the modem's own OK, or a line after it.
//
// A line may also come that the modem did not mean: a code the tool does not know ("+CIEV:
// 2,3", a vendor's status every second or two), junk on the line. Between the header and the OK
// such a line cannot be told from a line of the text; before the header it may be the rest of an
// earlier answer, so that the header may not be this one's. So a reading is certain only where
// the text is proven, by the length the header gives or by being one line (no other line can
// have been taken into it), and no line the tool cannot place comes before the header. Lines
// after the final OK change nothing of that: the text's first line, the one handed on, came
// right after this answer's header. Any other whole answer is in doubt: what it shows is taken
// once another reading of the same message shows the same, and holds no line that may be a code
// of the modem's own (a code repeats itself where junk does not).
#pragma once

#include "AnswerEnd.h"
#include "SmsListing.h"

#include <functional>
#include <string>
#include <vector>

class CSmsReading {
public:
    enum Outcome {
        kRead,       // the message is in Message(), certainly as the modem stores it
        kDoubtful,   // a whole answer, but with a line in or around it that the tool cannot place,
                     // or a text of several lines without a length to prove it: Message() is what
                     // it shows, to be taken once another reading agrees (SameAs)
        kNotHeld,    // an error or a bare OK: the modem holds no message there
        kUnreadable, // a certain answer whose header cannot be read
        kCut,        // something came, but not a whole answer of the modem's
        kUnanswered, // nothing came
    };

    explicit CSmsReading(int index) { m_message.index = index; }

    // Takes the next line, as read with its end; blank lines too. False once the answer is over
    // without a message: an error or an OK where the header was due.
    bool TakeLine(const std::string& line);
    // Whether the lines taken may be the whole answer: the reader then waits for the modem to
    // fall silent, and codes it sends of its own accord do not put that off.
    bool AwaitsSilence() const { return m_bHeaderTaken && m_end.HasEnded(); }
    // The modem fell silent, or the answer was over: what it was.
    Outcome Finish();

    // The message (kRead, kDoubtful). With kUnreadable, the sender where the header gave one.
    const SmsEntry& Message() const { return m_message; }
    // Whether another reading of the same place showed the same message: sender, time stamp and
    // every byte before the final OK.
    bool SameAs(const CSmsReading& other) const;
    // Whether a line of the text, as it stands before the final OK, passes the test.
    bool HoldsLine(const std::function<bool(const std::string&)>& test) const;
    // The lines that came before the header or after the final OK, and that no answer of this has:
    // the modem's own codes, junk, the rest of an earlier answer.
    std::vector<std::string> StrayLines() const;
    // The answers "+CMGS: <reference>" to earlier sends that came ahead of the answer.
    const std::vector<int>& SendReferences() const { return m_sendReferences; }

private:
    void TakeLineBeforeHeader(const std::string& line);
    void TakeHeader(const std::string& line);
    bool PlaceText(std::string& text) const;

    SmsEntry m_message;
    bool m_bAnswered = false;     // a line came that is neither blank nor a code of the modem's own
    bool m_bNotHeld = false;
    std::vector<std::string> m_strayBefore; // lines before the header that no answer of this has
    std::vector<std::string> m_strayAfter;  // and after the last OK
    bool m_bSendAnswerOpen = false;
    bool m_bHeaderTaken = false;
    bool m_bHeaderRead = false;   // and its fields were read
    int m_nLength = -1;           // the text's length, where the header gives it
    std::string m_body;           // what came after the header
    bool m_bOkTaken = false;      // an "OK" came after the header
    size_t m_nFinalOk = 0;        // where in m_body the last "OK" begins
    CAnswerEnd m_end;
    std::vector<int> m_sendReferences;
};
