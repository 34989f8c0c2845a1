// A device's configuration file written on a disk that fills up during the write. The program
// runs with the size of its files limited (FILE_SIZE_LIMIT bytes; the test command sets the limit
// and ignores its signal), so that a write past the limit fails as one on a full disk does: the
// first part of the bytes goes out, the rest is refused. The profile functions report such a
// write as done.
#include <gtest/gtest.h>

#include "DevicePageFixture.h"
#include "TestSupport.h"
#include "resource.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DeviceDiskFullTest : public DevicePageFixture {
protected:
    void SetUp() override
    {
        DevicePageFixture::SetUp();
        ASSERT_TRUE(FileSizeIsLimited()) << "run with the file size limited to " << FILE_SIZE_LIMIT
                                         << " bytes, as the test command does";
    }
    // A file one byte longer than the limit cannot be written whole.
    bool FileSizeIsLimited()
    {
        std::string probe = m_folder + "\\probe";
        std::string bytes(FILE_SIZE_LIMIT + 1, 'p');
        HANDLE h = ::CreateFileA(probe.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        DWORD dwWritten = 0;
        BOOL bWritten = ::WriteFile(h, bytes.data(), (DWORD)bytes.size(), &dwWritten, NULL);
        ::CloseHandle(h);
        ::DeleteFileA(probe.c_str());
        return !bWritten || dwWritten < bytes.size();
    }
    // A file that leaves room for a few hundred bytes more: a remark of the operator's own ahead
    // of the keys the page writes.
    static std::string NearlyFullFile()
    {
        std::string head = "[备注]\r\nNote=";
        std::string tail = "\r\n[GPRS 拨号参数设置]\r\nDialAPN=old\r\n";
        return head + std::string(FILE_SIZE_LIMIT - 300 - head.size() - tail.size(), 'x') + tail;
    }
};

// 保存修改 and 导出配置文件 onto files that the new keys would take past the disk's room: the file
// is named, nothing counts as saved, the old file stays whole and no copy is left beside it.
TEST_F(DeviceDiskFullTest, AFileCutByAFullDiskIsNamedAndTheOldFileStaysWhole)
{
    const std::string old = NearlyFullFile();
    WriteFile(IniPath("甲"), old);
    ASSERT_NO_FATAL_FAILURE(Open("甲,S1\n")); // a frame not made fails the test, not the program
    ClickRow(0);
    SetText(IDC_APN, "new");
    SetText(IDC_SERIAL, "S2");
    std::vector<std::string> messages;
    std::vector<std::string> notices =
        Notices([&] { messages = Answering(IDOK, [&] { Click(IDC_SAVE_CHANGES); }); });
    EXPECT_EQ(std::vector<std::string>{ "无法保存文件 " + IniPath("甲") + "。" }, messages);
    EXPECT_TRUE(notices.empty());
    EXPECT_TRUE(old == ReadFileBytes(IniPath("甲")));
    EXPECT_EQ(std::vector<std::string>{ "甲.ini" }, DeviceFolderFiles());
    EXPECT_EQ("S1", std::string(m_doc->m_deviceList.GetHead().m_strSerial));
    EXPECT_FALSE(m_doc->IsModified());

    std::string exported = m_folder + "\\exported.ini";
    WriteFile(exported, old);
    messages = Answering(IDOK, [&] { Click(IDC_EXPORT_CONFIG); }, exported); // the overwrite question first
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ("无法保存文件 " + exported + "。", messages[1]);
    EXPECT_TRUE(old == ReadFileBytes(exported));
    ::DeleteFileA(exported.c_str());

    // With room again the same page is saved, the remark kept.
    WriteFile(IniPath("甲"), "[备注]\r\nNote=kept\r\n");
    EXPECT_EQ(std::vector<std::string>{ "设备配置已保存！" }, Notices([&] { Click(IDC_SAVE_CHANGES); }));
    EXPECT_EQ("kept", Ini("甲", "备注", "Note"));
    EXPECT_EQ("new", Ini("甲", "GPRS 拨号参数设置", "DialAPN"));
    EXPECT_EQ("S2", std::string(m_doc->m_deviceList.GetHead().m_strSerial));
}

// A device's reply puts its values into the page, the record and the device's file: with no room
// for the file, the reply's values are told as always, the file is named as not saved, and the
// record and the file stay as they were.
TEST_F(DeviceDiskFullTest, AReplyWhoseValuesFindNoRoomLeavesTheRecordAndTheFileAsTheyWere)
{
    const std::string old = NearlyFullFile();
    WriteFile(IniPath("甲"), old);
    ASSERT_NO_FATAL_FAILURE(Open("甲,S1,13800000001\n"));
    std::vector<std::string> messages =
        Answering(IDOK, [&] { m_page->OnSmsReply("13800000001", "", "#frT4x:OK,25;"); });
    EXPECT_NE(messages.end(), std::find(messages.begin(), messages.end(), "无法保存文件 " + IniPath("甲") + "。"));
    EXPECT_TRUE(old == ReadFileBytes(IniPath("甲")));
    EXPECT_EQ(std::vector<std::string>{ "甲.ini" }, DeviceFolderFiles());
    EXPECT_EQ("", std::string(m_doc->m_deviceList.GetHead().m_strSignal));
    EXPECT_FALSE(m_doc->IsModified());
}

} // namespace
