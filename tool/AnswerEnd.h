// The end of a modem's answer where only the modem's silence can tell it. A message's text may
// hold any line, "OK" and error lines among them, so where the tool cannot count a text out by
// its length, the answer is over at its last "OK" (or error) before the modem falls silent. No
// text can make the modem fall silent: it writes an answer out whole, so its own last line
// comes after every line of the text. After it may come blank lines and the codes the modem
// sends of its own accord; anything else shows that the answer went on, or is noise on the line
// (a code the tool does not know, junk): the lines alone cannot tell which. (The late answer to
// an earlier send that comes just then is such a line: the end is then that answer's OK, and the
// send is not credited, since a text can hold the very same lines.) Free of window code.
#pragma once

#include <string>

class CAnswerEnd {
public:
    // Takes the next line of the answer, as read with its end. True when the line is an "OK"
    // or an error that may end the answer.
    bool TakeLine(const std::string& line);

    bool IsOkLast() const { return m_nLast == kOk; }
    bool IsErrorLast() const { return m_nLast == kError; }
    // Whether the lines taken may be the whole answer: its end is then the modem's silence.
    bool MayBeOver() const { return IsOkLast() || IsErrorLast(); }
    // Whether an "OK" or an error came at all, whatever came after it; and whether the last of
    // them was an "OK".
    bool HasEnded() const { return m_nLastEnd != kNothing; }
    bool IsLastEndOk() const { return m_nLastEnd == kOk; }
    // The last error line, without its line end.
    const std::string& LastError() const { return m_error; }

private:
    enum Last { kNothing, kOk, kError, kOther };

    Last m_nLast = kNothing;
    Last m_nLastEnd = kNothing; // the last "OK" or error
    std::string m_error;
};
