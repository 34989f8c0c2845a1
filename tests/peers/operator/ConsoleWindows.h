#pragma once
// The console's windows as another process finds and reads them.
#include <windows.h>

#include <string>

// The first child of the window of that class, and of that text when one is given.
HWND FindChild(HWND parent, const char* windowClass, const char* text = nullptr);
// The console's protocol question: its first box, with both 是 and 否.
bool IsProtocolQuestion(HWND window);
// The console's questions as it is closed, whether to quit and whether to stop its service: the
// other boxes with both, which come after the form (and so after the protocol question) shows.
bool IsQuitQuestion(HWND window);
// The console's main form.
bool IsConsoleForm(HWND window);
// The window's text through the window itself, so that an edit control gives what it holds;
// empty when the window does not answer within a few seconds.
std::string TextOf(HWND window);
// The length of that text; 0 when the window does not answer.
std::size_t TextLengthOf(HWND window);
// The console's texts are in the system's code page; what this program prints is UTF-8.
std::string ToUtf8(const std::string& text);
