// The device page in the main frame, in this process, over real files in a folder of its own:
// the program's start over a devices.csv, the page's controls driven as a user drives them,
// message boxes answered from a second thread, and the notices of the progress pop-up noted.
#pragma once

#include <gtest/gtest.h>

#include "DeviceView.h"
#include "DialogAnswerer.h"
#include "MainFrm.h"
#include "MarqtelDoc.h"

#include <string>
#include <vector>

// The header line of devices.csv.
extern const char kHeader[];

class DevicePageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The program's start: the document reads devices.csv, the frame shows the device page.
    void Open(const std::string& deviceLines = "");
    void Close();
    static void WriteFile(const std::string& path, const std::string& bytes);
    std::string IniPath(const std::string& name) { return m_folder + "\\devices\\" + name + ".ini"; }
    // The files in the devices folder.
    std::vector<std::string> DeviceFolderFiles();
    std::string Ini(const std::string& name, const char* section, const char* key);
    void Command(UINT nID) { m_frame->SendMessage(WM_COMMAND, nID); }
    HWND Item(int nID) { return ::GetDlgItem(m_page->m_hWnd, nID); }
    std::string Text(int nID);
    void SetText(int nID, const std::string& text) { ::SendMessageA(Item(nID), WM_SETTEXT, 0, (LPARAM)text.c_str()); }
    void Click(int nID) { ::SendMessageA(Item(nID), BM_CLICK, 0, 0); }
    bool Enabled(int nID) { return ::IsWindowEnabled(Item(nID)) != FALSE; }
    int Selection(int nID) { return (int)::SendMessageA(Item(nID), CB_GETCURSEL, 0, 0); }
    void Select(int nID, int nIndex) { ::SendMessageA(Item(nID), CB_SETCURSEL, nIndex, 0); }
    // A click on the row's name, as a user selects a device.
    void ClickRow(int nRow, UINT nKeys = 0);
    std::string RowName(int nRow) { return (LPCTSTR)m_page->m_list.GetItemText(nRow, 1); }
    int Rows() { return m_page->m_list.GetItemCount(); }
    // Runs the command or click while a second thread answers its message boxes.
    template <class Action>
    std::vector<std::string> Answering(int nButton, Action action, const std::string& path = "")
    {
        DialogAnswerer answerer(::GetCurrentThreadId(), path, nButton);
        action();
        answerer.Stop();
        m_lastCaptions = answerer.m_captions;
        return answerer.m_messages;
    }
    // The notices shown in the progress pop-up while the action ran.
    template <class Action>
    std::vector<std::string> Notices(Action action)
    {
        StartNotingNotices();
        action();
        return StopNotingNotices();
    }

    std::string m_folder;
    CMarqtelDoc* m_doc = nullptr;
    CMainFrame* m_frame = nullptr;
    HWND m_hFrame = NULL;
    CDeviceView* m_page = nullptr;
    std::vector<std::string> m_lastCaptions;

private:
    void StartNotingNotices();
    std::vector<std::string> StopNotingNotices();
    UINT_PTR m_nNoticeTimer = 0;
};
