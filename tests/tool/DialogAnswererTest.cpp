// The answerer that plays the user in the page tests. A file dialog whose OK brings up a question
// of its own (a file to replace, a file not found) stays while the question waits: answered again
// then, the dialog's OK ran inside the first one's, and the first went on with the shell view the
// second had freed, a jump to a garbage address on a busy machine.
#include <gtest/gtest.h>

#include "DialogAnswerer.h"
#include "TestSupport.h"

#include <commdlg.h>

#include <string>

namespace {

// Cancels this thread's file dialog once it has stayed the time after it showed and no box of its
// own is open: from a timer of the dialog's own thread, as the dialog's modal loop runs it.
DWORD g_dwCancelAt = 0;

BOOL CALLBACK CancelFileDialog(HWND hWnd, LPARAM lParam)
{
    if (WindowClassOf(hWnd) != "#32770" || !::IsWindowVisible(hWnd) || ::GetDlgItem(hWnd, 1148) == NULL)
        return TRUE;
    if (!::IsWindowEnabled(hWnd))
        return FALSE; // its box is open
    ::PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
    *reinterpret_cast<bool*>(lParam) = true;
    return FALSE;
}

void CALLBACK CancelWhenDue(HWND, UINT, UINT_PTR nID, DWORD)
{
    bool bCancelled = false;
    if ((int)(::GetTickCount() - g_dwCancelAt) >= 0)
        ::EnumThreadWindows(::GetCurrentThreadId(), CancelFileDialog, reinterpret_cast<LPARAM>(&bCancelled));
    if (bCancelled)
        ::KillTimer(NULL, nID);
}

// An open dialog for a file that is not there says so in a box and stays open. The answerer gives
// it the name and OK once, answers the box once, and leaves the dialog alone for as long as it
// stays: 15 s, beyond the 10 s after which it used to take a dialog still there for one not yet
// answered.
TEST(DialogAnswererTest, ADialogThatStaysAfterItsAnswerIsNotAnsweredAgain)
{
    std::string missing = TempPath("marqtel-missing-" + std::to_string(::GetCurrentProcessId()) + ".ini");
    ::DeleteFileA(missing.c_str());
    char szFile[MAX_PATH] = "";
    OPENFILENAMEA ofn = {};
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = MAX_PATH;

    g_dwCancelAt = ::GetTickCount() + 15000;
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 100, CancelWhenDue);
    DialogAnswerer answerer(::GetCurrentThreadId(), missing);
    EXPECT_FALSE(::GetOpenFileNameA(&ofn));
    answerer.Stop();
    ::KillTimer(NULL, nTimer);
    EXPECT_EQ(1, answerer.m_fileDialogs);
    ASSERT_EQ(1u, answerer.m_messages.size());
}

} // namespace
