// One command's answer as the modem link reads it: the bytes as they come, into lines, each line
// handed to the reader that asked for the answer, until that reader has the whole answer, the
// modem falls silent for the answer's time-out, or the answer's bound is spent.
//
// Everything the reading needs between two bytes (its partial line, time-out, bound and reader)
// is kept here, not on the stack of the code that waits for the bytes. So whoever waits can take
// the answer on: a send made while a poll waits for an answer reads the rest of that answer, into
// the poll's own reader, before it writes a command of its own, and the poll finds its answer over
// when its wait returns. Free of window code; the clock is the caller's (milliseconds).
#pragma once

#include "AtLine.h"

#include <functional>
#include <string>

class CModemAnswer {
public:
    enum End {
        kNotOver,
        kTaken,       // the reader had the whole answer
        kSilent,      // the modem fell silent between two lines
        kCutInALine,  // or in the middle of one
        kBoundSpent,  // the answer went on for longer than its bound
        kCalledOff,   // the one waiting for it gave up
    };
    // Takes a line, as read with its end; false once the answer is whole.
    typedef std::function<bool(const std::string& line)> Take;
    // Whether a line (taken already) starts the time-out again; bAfterPause when the modem had
    // been silent for a step or more since the line before.
    typedef std::function<bool(const std::string& line, bool bAfterPause)> Renews;

    // bRawLines: blank lines are lines too. Without a bound, the time-out alone ends the answer.
    CModemAnswer(Take take, Renews renews, const CReadBudget& timeout, bool bRawLines);
    CModemAnswer(Take take, Renews renews, const CReadBudget& timeout, bool bRawLines, const CListingBound& bound);

    void TakeByte(char ch);
    // A step passed in which nothing came.
    void TakeIdleStep();
    // Ends the answer when its time-out or its bound is spent; true when it did.
    bool EndIfSpent(unsigned long nowMs);
    void CallOff();

    bool IsOver() const { return m_end != kNotOver; }
    End GetEnd() const { return m_end; }
    // The lines taken that were not blank.
    int Lines() const { return m_nLines; }
    // What came of the line the answer ended in.
    const std::string& PartialLine() const { return m_line.Text(); }

    // For a reader whose time-out covers its whole answer.
    static bool NeverRenews(const std::string&, bool) { return false; }

private:
    Take m_take;
    Renews m_renews;
    CReadBudget m_timeout;  // as given: each renewal starts it again
    CReadBudget m_left;
    bool m_bRawLines;
    bool m_bBounded;
    CListingBound m_bound;
    CAtLine m_line;
    bool m_bPaused = false; // an idle step since the last line
    int m_nLines = 0;
    End m_end = kNotOver;
};
