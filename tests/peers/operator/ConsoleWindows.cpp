/*
 * Finds the console's child windows by class and optional text, recognises its yes/no boxes and
 * its main form by window class and buttons, and reads a window's text by sending it
 * WM_GETTEXTLENGTH and WM_GETTEXT. Both messages go through SendMessageTimeoutA, so a hung console
 * gives empty text or 0 instead of blocking the caller. TextOf sizes its buffer from TextLengthOf.
 * ToUtf8 turns the text it reads from the system code page into UTF-8 by way of UTF-16.
 */
#include "ConsoleWindows.h"

#include <cstring>
#include <vector>

#include "TestSupport.h"

namespace {

// Long enough for a console that paints a flood of events; a window that takes longer is hung.
constexpr UINT kAnswerWaitMs = 5000;

// Carries the query into the enumeration callback through its LPARAM and brings the match back;
// found stays nullptr when no child matches.
struct ChildSearch {
    const char* windowClass;
    const char* text;
    HWND found;
};

BOOL CALLBACK matchChild(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<ChildSearch*>(data);
    // A null text matches a child of any text, so only the class is compared.
    if (WindowClassOf(window) == search->windowClass && (!search->text || WindowTextOf(window) == search->text)) {
        search->found = window;
        // Returning FALSE ends EnumChildWindows at once, so of several matching children the first
        // one enumerated is kept.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

HWND FindChild(HWND parent, const char* windowClass, const char* text) {
    ChildSearch search{windowClass, text, nullptr};
    EnumChildWindows(parent, matchChild, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

bool IsYesNoBox(HWND window) {
    // Both buttons must be found; a TMessageForm with only one of them is not counted.
    return WindowClassOf(window) == "TMessageForm" && FindChild(window, "TButton", "是") && FindChild(window, "TButton", "否");
}

}  // namespace

// The protocol question and the quit questions pass the same test; they are told apart only by
// when the caller looks.
bool IsProtocolQuestion(HWND window) { return IsYesNoBox(window); }

bool IsQuitQuestion(HWND window) { return IsYesNoBox(window); }

bool IsConsoleForm(HWND window) { return WindowClassOf(window) == "TForm1"; }

std::size_t TextLengthOf(HWND window) {
    DWORD_PTR length = 0;
    // On failure or timeout the call returns 0, and so does this function, whatever it wrote to
    // length.
    return SendMessageTimeoutA(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kAnswerWaitMs, &length) ? length : 0;
}

std::string TextOf(HWND window) {
    // The extra byte holds the terminating null; the text may change between this length query and
    // the copy below.
    std::vector<char> text(TextLengthOf(window) + 1, '\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                             kAnswerWaitMs, &copied))
        return std::string();
    // copied counts characters without the null. Clamping it keeps the string inside the buffer:
    // with a length of 10 the buffer holds 11 bytes, so at most 10 are taken.
    return std::string(text.data(), copied < text.size() ? copied : text.size() - 1);
}

std::string ToUtf8(const std::string& text) {
    // Empty text is returned as it is, without calling the converters.
    if (text.empty()) return text;
    // Each conversion is done twice: first with no buffer, to get the count, then into a buffer of
    // that size. The lengths are passed explicitly, so neither count includes a terminating null.
    const int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring characters(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &characters[0], wide);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, characters.data(), wide, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, characters.data(), wide, &utf8[0], bytes, nullptr, nullptr);
    return utf8;
}
