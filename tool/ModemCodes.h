// The lines a modem sends of its own accord: the codes every modem has (IsUnsolicitedCode), and
// those this one was seen sending outside its answers, such as an indicator ("+CIEV: 2,3") or a
// status of its maker's every second or two. Unlike junk on the line, a code comes again and
// again alike, and at any moment: in the middle of an answer, where it cannot be told from a line
// of a message's text, it may come at the same place twice. So a reading in doubt that holds such
// a line is never taken for the message's text on the word of another reading (CWaitingSms).
// Free of window code.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CModemCodes {
public:
    // A line, as read with its end, that came where no answer was due: between two commands, or
    // before or after an answer. Blank lines and the ends of answers are passed over.
    void SeenOutsideAnswer(const std::string& line);
    bool MayBeCode(const std::string& line) const;

    // A modem has few codes of its own; junk, which never comes again, makes room.
    static const std::size_t kLinesKept = 32;

private:
    std::vector<std::string> m_seen; // the latest last
};
