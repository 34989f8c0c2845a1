/*
 * A gtest fixture that runs the real document and main frame over files in a temporary folder of
 * their own. SetUp makes the folder and points the application there; Open writes devices.csv,
 * creates the document and frame and shows the device page; Close and TearDown undo this in
 * reverse. Notices are gathered by a thread timer that, while an action runs, reads the progress
 * pop-up's text every 100 ms into globals shared with StartNotingNotices and StopNotingNotices.
 */
#include "DevicePageFixture.h"

#include "Log.h"
#include "Marqtel.h"
#include "ProgressDlg.h"
#include "TestSupport.h"
#include "ToolTestSupport.h"
#include "resource.h"

// Open writes this column line ahead of the test's device lines.
const char kHeader[] = "设备名称,序列号,手机号码,设备型号,软件版本,信号质量\n";

namespace {

// The texts the frame's progress pop-up shows, noted from a timer while an action runs.
CMainFrame* g_pNoticeFrame = nullptr;
std::vector<std::string> g_notices;

// Runs on the test's thread whenever its message loop dispatches the timer, which happens inside
// the modal loops an action enters.
void CALLBACK NoteNotice(HWND, UINT, UINT_PTR, DWORD)
{
    CProgressDlg* pPopUp = g_pNoticeFrame->m_pProgressDlg;
    if (pPopUp == nullptr || !pPopUp->IsWindowVisible())
        return;
    CString text;
    pPopUp->GetDlgItemText(IDC_PROGRESS_TEXT, text);
    // A text still shown at the next tick is noted once. One that is replaced and then shown again
    // is noted twice.
    if (g_notices.empty() || g_notices.back() != (LPCTSTR)text)
        g_notices.push_back((LPCTSTR)text);
}

} // namespace

void DevicePageFixture::SetUp()
{
    // Each SetUp in the process gets a new folder, e.g. the second test in process 1234 uses
    // "marqtel-devices-1234-2".
    static int s_run = 0;
    m_folder =
        TempPath("marqtel-devices-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++s_run));
    ::CreateDirectoryA(m_folder.c_str(), NULL);
    ::CreateDirectoryA((m_folder + "\\devices").c_str(), NULL);
    // Open writes devices.csv here and IniPath puts device files under its devices folder.
    theApp.m_strAppPath = m_folder.c_str();
    OpenLog();
}

void DevicePageFixture::TearDown()
{
    // The frame and document go first, then the files, then the folders. RemoveDirectoryA fails on
    // a folder that still holds anything.
    Close();
    for (const std::string& name : DeviceFolderFiles())
        ::DeleteFileA((m_folder + "\\devices\\" + name).c_str());
    ::RemoveDirectoryA((m_folder + "\\devices").c_str());
    ::DeleteFileA((m_folder + "\\devices.csv").c_str());
    ::RemoveDirectoryA(m_folder.c_str());
    CloseLog();
}

void DevicePageFixture::Open(const std::string& deviceLines)
{
    // With no lines, no devices.csv is written, so the start sees none.
    if (!deviceLines.empty())
        WriteFile(m_folder + "\\devices.csv", kHeader + deviceLines);
    m_doc = static_cast<CMarqtelDoc*>(RUNTIME_CLASS(CMarqtelDoc)->CreateObject());
    // A failed ASSERT returns from Open alone, which is why tests wrap Open in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(m_doc->OnNewDocument());
    CCreateContext context;
    context.m_pCurrentDoc = m_doc;
    m_frame = static_cast<CMainFrame*>(RUNTIME_CLASS(CMainFrame)->CreateObject());
    // Throws rather than asserting when the window cannot be made, e.g. with no display.
    Require(m_frame->Create(NULL, "Marqtel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 1280, 1000), NULL, NULL, 0,
                            &context),
            "the main frame's window");
    m_hFrame = m_frame->m_hWnd;
    ::KillTimer(m_hFrame, TIMER_STARTUP); // no login or modem here
    m_frame->InitialUpdateFrame(m_doc, TRUE);
    Command(ID_SHOW_DEVICES);
    m_page = m_frame->GetDeviceView();
    ASSERT_NE(nullptr, m_page);
}

void DevicePageFixture::Close()
{
    // The check lets Close run twice, or after an Open that failed before the frame existed.
    if (::IsWindow(m_hFrame))
        ::DestroyWindow(m_hFrame);
    delete m_doc;
    m_doc = nullptr;
}

void DevicePageFixture::WriteFile(const std::string& path, const std::string& bytes)
{
    // CREATE_ALWAYS truncates an existing file; a failed write is not reported.
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD dwWritten = 0;
    ::WriteFile(h, bytes.data(), (DWORD)bytes.size(), &dwWritten, NULL);
    ::CloseHandle(h);
}

std::vector<std::string> DevicePageFixture::DeviceFolderFiles()
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE hFind = ::FindFirstFileA((m_folder + "\\devices\\*").c_str(), &found);
    // The loop runs only when the first find succeeded; directory entries, "." and ".." among
    // them, are skipped.
    for (BOOL bMore = hFind != INVALID_HANDLE_VALUE; bMore; bMore = ::FindNextFileA(hFind, &found))
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.push_back(found.cFileName);
    ::FindClose(hFind);
    return names;
}

std::string DevicePageFixture::Ini(const std::string& name, const char* section, const char* key)
{
    char value[256] = "";
    ::GetPrivateProfileStringA(section, key, "<none>", value, sizeof value, IniPath(name).c_str());
    return value;
}

std::string DevicePageFixture::Text(int nID)
{
    return WindowTextOf(Item(nID));
}

void DevicePageFixture::ClickRow(int nRow, UINT nKeys)
{
    CRect rc;
    // Column 1 is the one RowName reads, so the click lands on the row's name.
    m_page->m_list.GetSubItemRect(nRow, 1, LVIR_BOUNDS, rc);
    CPoint point = rc.CenterPoint();
    m_page->m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | nKeys, MAKELPARAM(point.x, point.y));
    m_page->m_list.SendMessage(WM_LBUTTONUP, nKeys, MAKELPARAM(point.x, point.y));
}

void DevicePageFixture::StartNotingNotices()
{
    g_pNoticeFrame = m_frame;
    g_notices.clear();
    // A timer with no window gets a fresh id, which StopNotingNotices kills.
    m_nNoticeTimer = ::SetTimer(NULL, 0, 100, NoteNotice);
}

std::vector<std::string> DevicePageFixture::StopNotingNotices()
{
    ::KillTimer(NULL, m_nNoticeTimer);
    // The texts are returned by copy and stay in the globals until the next start clears them.
    return g_notices;
}
