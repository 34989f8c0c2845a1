// The operation log: log.txt beside the program, one line per event (see LogLine.h). Every part
// of the tool writes to it; the log page reads it back.
#pragma once

#include "LogLine.h"

#include <functional>

// Opens (or reopens) the log for appending; when it cannot be opened, logging is off until a
// later OpenLog succeeds.
void OpenLog();
// Writes one line, whole or not at all (a full disk); other programs see it at once. The
// message is made from the format and its arguments; text from outside (an SMS, a file name)
// is passed as an argument ("%s"), never as the format. The first line written after lines were
// lost is preceded by a line that says how many.
void WriteLog(int level, const char* name, const char* phone, const char* format, ...)
    __attribute__((format(gnu_printf, 4, 5)));
void CloseLog();
// Empties the log: the file is deleted and a new one opened.
void ClearLog();
// The full path of log.txt.
const char* GetLogPath();

// How the loss of lines (a full disk) is told to the operator, for as long as it lasts: the
// notice is called with the text when lines begin to be lost (at once, when they are being lost
// as it is set), and with "" once a line is written again. The main frame shows it in its status
// bar while it lives; clearing by another owner than the one set leaves it.
void SetLogFailureNotice(const void* pOwner, std::function<void(const char* text)> notice);
void ClearLogFailureNotice(const void* pOwner);
