// The device page's configuration file: devices\<name>.ini in the private-profile format, one
// section per group of the page, every value as text.
#include "DeviceView.h"

#include "DeviceConfigRules.h"
#include "ProfileWriter.h"
#include "afxdlgs.h"
#include "resource.h"

#include <array>
#include <string>
#include <utility>

namespace {

const char kBasicSection[] = "配置文件基本信息";
const char kNmSection[] = "网管平台相关设置";
const char kDialSection[] = "GPRS 拨号参数设置";
const char kSerialSection[] = "本地串口设置";
const char kGatewaySection[] = "企业网关相关设置";
const char kMultiCenterSection[] = "多中心相关设置";
const char kWorkModeSection[] = "DTU 工作模式设置";
const char kWmmpSection[] = "支撑平台相关设置";

// The name a file carries when it is a template rather than a device's own.
const char kTemplateName[] = "默认配置";

// Built-in defaults: documentation addresses and a placeholder password, to be replaced by the
// operator's own.
const std::array<const char*, 4> kDefaultServerAddr = { "192", "0", "2", "10" };
const std::array<const char*, 4> kDefaultWmmpAddr = { "198", "51", "100", "20" };
const std::array<const char*, 4> kDefaultCenterAddr = { "0", "0", "0", "0" };
const char kDefaultDialPassword[] = "DTUP";
const int kDefaultServerPort = 9000;
const int kDefaultCenterPort = 4321;
const int kDefaultWmmpPort = 54321;
const int kVendorId = 3;

// The lists' lengths (the page's template holds their items), and the item a number outside
// a list selects where it is not the first.
const int kYesNoItems = 2; // auto dial, platform link: "否", "是"
const int kAutoDialDefault = 1;
const int kAuthItems = 3;
const int kStrategyItems = 2;
const int kStopBitsItems = 3;
const int kParityItems = 3;
const int kLinkItems = 6;

const char kConfigFilter[] =
    "DTU 配置文件 (*.ini)|*.ini|DTU 二进制配置文件 (*bin)|*bin|路由器配置文件 (*.dat)|*.dat|所有文件 (*.*)|*.*||";

const int kProfileValueMax = 1024;

CString AddressKey(const char* pszPrefix, size_t nPart)
{
    CString key;
    key.Format("%sIP%d", pszPrefix, (int)nPart);
    return key;
}

CString CenterPrefix(int nCenter)
{
    CString prefix;
    prefix.Format("Ex%dCenter", nCenter);
    return prefix;
}

CString CenterPortKey(int nCenter)
{
    return CenterPrefix(nCenter) + "Port";
}

// Reading one configuration file. Without a path every read gives its default.
class ProfileReader {
public:
    explicit ProfileReader(const CString& strPath) : m_strPath(strPath) {}

    CString GetString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszDefault) const
    {
        if (m_strPath.IsEmpty())
            return lpszDefault;
        char value[kProfileValueMax] = "";
        ::GetPrivateProfileStringA(lpszSection, lpszKey, lpszDefault, value, sizeof value, m_strPath);
        return value;
    }
    // A value that is no number reads as the profile functions read it (its leading digits, or
    // 0); the first key that held one is noted.
    int GetInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nDefault)
    {
        if (m_strPath.IsEmpty())
            return nDefault;
        CString text = GetString(lpszSection, lpszKey, "");
        int nValue = 0;
        if (!text.IsEmpty() && !ParseStoredNumber((LPCTSTR)text, nValue) && m_strUnreadableKey.IsEmpty()) {
            m_strUnreadableSection = lpszSection;
            m_strUnreadableKey = lpszKey;
        }
        return (int)::GetPrivateProfileIntA(lpszSection, lpszKey, nDefault, m_strPath);
    }
    // The four keys <prefix>IP0..IP3 of an address.
    CString GetAddress(LPCTSTR lpszSection, const char* pszPrefix, const std::array<const char*, 4>& defaults) const
    {
        std::array<std::string, 4> parts;
        for (size_t i = 0; i < parts.size(); ++i)
            parts[i] = (LPCTSTR)GetString(lpszSection, AddressKey(pszPrefix, i), defaults[i]);
        return JoinAddress(parts).c_str();
    }
    // The section and key of the first number that could not be read; an empty key when every
    // number could.
    const CString& UnreadableSection() const { return m_strUnreadableSection; }
    const CString& UnreadableKey() const { return m_strUnreadableKey; }

private:
    CString m_strPath;
    CString m_strUnreadableSection;
    CString m_strUnreadableKey;
};

std::string Text(const CString& str)
{
    return (LPCTSTR)str;
}

// Everything a configuration file holds for the page, read before any of it is put into the page.
void ReadStoredConfig(ProfileReader& file, StoredConfig& config)
{
    DeviceConfigValues& v = config.values;
    config.name = file.GetString(kBasicSection, "Name", "");
    v.version = Text(file.GetString(kBasicSection, "Version", ""));
    config.phone = file.GetString(kBasicSection, "PhoneNum", "");

    config.serial = file.GetString(kNmSection, "SN", "");
    v.nmMode = NmModeItem(file.GetInt(kNmSection, "DmMode", 1));
    v.serverAddr = Text(file.GetAddress(kNmSection, "DmCenter", kDefaultServerAddr));
    v.serverPort = file.GetInt(kNmSection, "DmCenterPort", kDefaultServerPort);
    v.trustList = Text(file.GetString(kNmSection, "DmPhoneList", ""));
    file.GetInt(kNmSection, "DmVendorId", kVendorId); // read, but the vendor is always the same
    config.nmDeviceId = file.GetString(kNmSection, "DmDevice", "");

    v.autoDial = ListItemOrDefault(file.GetInt(kDialSection, "DialEnable", kAutoDialDefault), kYesNoItems,
                                   kAutoDialDefault);
    v.dialNumber = Text(file.GetString(kDialSection, "DialNumber", "*99***1#"));
    v.apn = Text(file.GetString(kDialSection, "DialAPN", "cmnet"));
    v.dialUser = Text(file.GetString(kDialSection, "DialUser", "GPRS"));
    v.dialPassword = Text(file.GetString(kDialSection, "DialKey", kDefaultDialPassword));
    v.auth = ListItemOrDefault(file.GetInt(kDialSection, "DialAuthMode", 0), kAuthItems, 0);

    v.strategy = ListItemOrDefault(file.GetInt(kMultiCenterSection, "MultiCenterMode", 0), kStrategyItems, 0);
    for (int i = 0; i < 4; ++i) {
        v.extAddr[i] = Text(file.GetAddress(kMultiCenterSection, CenterPrefix(i + 1), kDefaultCenterAddr));
        v.extPort[i] = file.GetInt(kMultiCenterSection, CenterPortKey(i + 1), kDefaultCenterPort);
    }

    v.baud = BaudItem(file.GetInt(kSerialSection, "COMBaud", 0));
    v.dataBits = DataBitsItem(file.GetInt(kSerialSection, "COMData", 0));
    v.stopBits = ListItemOrDefault(file.GetInt(kSerialSection, "COMStop", 0), kStopBitsItems, 0);
    v.parity = ListItemOrDefault(file.GetInt(kSerialSection, "COMCheck", 0), kParityItems, 0);

    v.dtuId = Text(file.GetString(kGatewaySection, "CompanyDTUDevice", ""));
    v.gatewayAddr = Text(file.GetAddress(kGatewaySection, "CompanyCenter", kDefaultCenterAddr));
    v.gatewayPort = file.GetInt(kGatewaySection, "CompanyCenterPort", kDefaultCenterPort);
    v.link = ListItemOrDefault(file.GetInt(kGatewaySection, "CompanyCenterLink", 0), kLinkItems, 0);

    v.platform = ListItemOrDefault(file.GetInt(kWorkModeSection, "ModeUphold", 0), kYesNoItems, 0);

    v.platformDeviceId = Text(file.GetString(kWmmpSection, "UpholdDevice", ""));
    v.wmmpAddr = Text(file.GetAddress(kWmmpSection, "UpholdCenter", kDefaultWmmpAddr));
    v.wmmpPort = file.GetInt(kWmmpSection, "UpholdCenterPort", kDefaultWmmpPort);
    v.heartbeat = file.GetInt(kWmmpSection, "UpholdInterval", 0);
    v.smsCenter = Text(file.GetString(kWmmpSection, "UpholdSMSCenter", "8613800100500"));
    v.smsAlarm = Text(file.GetString(kWmmpSection, "UpholdSMSAlarm", ""));
}

// Every one of the four keys is written, so that a shorter address leaves no part of a longer one
// behind.
void WriteAddress(CProfileWriter& file, LPCTSTR lpszSection, const char* pszPrefix, const CString& strAddress)
{
    std::array<std::string, 4> parts = SplitAddress((LPCTSTR)strAddress);
    for (size_t i = 0; i < parts.size(); ++i)
        file.WriteString(lpszSection, AddressKey(pszPrefix, i), parts[i].c_str());
}

} // namespace

// One key, written as every key of these files is: the file is replaced only by a whole new text.
BOOL CDeviceView::WritePrivateProfileInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue, LPCTSTR lpszPath)
{
    CProfileWriter file(lpszPath);
    file.WriteInt(lpszSection, lpszKey, nValue);
    return file.Commit();
}

CString CDeviceView::DeriveDeviceId(const CString& strSerial)
{
    return ::DeriveDeviceId((LPCTSTR)strSerial).c_str();
}

// ---------------------------------------------------------------------------------------------
// Reading.

void CDeviceView::LoadDeviceConfig(const CString& strPath)
{
    ProfileReader file(strPath);
    StoredConfig config;
    ReadStoredConfig(file, config);
    TakeStoredConfig(config);
    UpdateData(FALSE);
    OnSerialChanged();
}

// The file's values go into the page's values (not yet into its controls). The name, phone
// number, serial number and management device id are taken only under their conditions; the
// signal is not the file's.
void CDeviceView::TakeStoredConfig(const StoredConfig& config)
{
    if (m_strName.IsEmpty() && config.name != kTemplateName)
        m_strName = config.name;
    if (!config.phone.IsEmpty())
        m_strPhone = config.phone;
    if (!config.serial.IsEmpty())
        m_strSerial = config.serial;
    DeviceConfigValues values = config.values;
    values.nmDeviceId = Text(m_strNmDeviceId.IsEmpty() ? config.nmDeviceId : m_strNmDeviceId);
    values.signal = Text(m_strSignal);
    PutConfigValues(values);
}

// ---------------------------------------------------------------------------------------------
// Writing.

BOOL CDeviceView::SaveDeviceConfig(const CString& strPath)
{
    if (!UpdateData(TRUE))
        return FALSE; // a field that is no number has been pointed out; nothing is written
    return WriteConfigFile(strPath);
}

// A file that could not be written whole is named to the user and stays as it was.
BOOL CDeviceView::WriteConfigFile(const CString& strPath)
{
    if (WriteConfigValues(strPath))
        return TRUE;
    CString text;
    text.Format("无法保存文件 %s。", (LPCTSTR)strPath);
    MessageBox(text, NULL, MB_ICONEXCLAMATION);
    return FALSE;
}

BOOL CDeviceView::WriteConfigValues(const CString& strPath)
{
    CProfileWriter file(strPath);

    file.WriteString(kBasicSection, "Name", m_strName);
    file.WriteString(kBasicSection, "Version", m_strVersion);
    file.WriteString(kBasicSection, "PhoneNum", m_strPhone);

    file.WriteString(kNmSection, "SN", m_strSerial);
    file.WriteInt(kNmSection, "DmMode", m_cbNmMode.GetCurSel() + 1);
    WriteAddress(file, kNmSection, "DmCenter", m_strServerAddr);
    file.WriteInt(kNmSection, "DmCenterPort", m_nServerPort);
    file.WriteString(kNmSection, "DmPhoneList", m_strTrustList);
    file.WriteInt(kNmSection, "DmVendorId", kVendorId);
    file.WriteString(kNmSection, "DmDevice", m_strNmDeviceId);

    file.WriteInt(kDialSection, "DialEnable", m_cbAutoDial.GetCurSel());
    file.WriteString(kDialSection, "DialNumber", m_strDialNumber);
    file.WriteString(kDialSection, "DialAPN", m_strApn);
    file.WriteString(kDialSection, "DialUser", m_strDialUser);
    file.WriteString(kDialSection, "DialKey", m_strDialPassword);
    file.WriteInt(kDialSection, "DialAuthMode", m_cbAuth.GetCurSel());

    file.WriteInt(kSerialSection, "COMBaud", m_cbBaud.GetCurSel() + 1);
    file.WriteInt(kSerialSection, "COMData", m_cbDataBits.GetCurSel() + 5);
    file.WriteInt(kSerialSection, "COMStop", m_cbStopBits.GetCurSel());
    file.WriteInt(kSerialSection, "COMCheck", m_cbParity.GetCurSel());

    file.WriteString(kGatewaySection, "CompanyDTUDevice", m_strDtuId);
    WriteAddress(file, kGatewaySection, "CompanyCenter", m_strGatewayAddr);
    file.WriteInt(kGatewaySection, "CompanyCenterPort", m_nGatewayPort);
    file.WriteInt(kGatewaySection, "CompanyCenterLink", m_cbLink.GetCurSel());

    file.WriteInt(kMultiCenterSection, "MultiCenterMode", m_cbStrategy.GetCurSel());
    const CString* addresses[] = { &m_strExt1Addr, &m_strExt2Addr, &m_strExt3Addr, &m_strExt4Addr };
    const int* ports[] = { &m_nExt1Port, &m_nExt2Port, &m_nExt3Port, &m_nExt4Port };
    for (int i = 0; i < 4; ++i) {
        WriteAddress(file, kMultiCenterSection, CenterPrefix(i + 1), *addresses[i]);
        file.WriteInt(kMultiCenterSection, CenterPortKey(i + 1), *ports[i]);
    }

    file.WriteInt(kWorkModeSection, "ModeUphold", m_cbPlatform.GetCurSel());

    file.WriteString(kWmmpSection, "UpholdDevice", m_strPlatformDeviceId);
    WriteAddress(file, kWmmpSection, "UpholdCenter", m_strWmmpAddr);
    file.WriteInt(kWmmpSection, "UpholdCenterPort", m_nWmmpPort);
    file.WriteInt(kWmmpSection, "UpholdInterval", m_nHeartbeat);
    file.WriteString(kWmmpSection, "UpholdSMSCenter", m_strSmsCenter);
    file.WriteString(kWmmpSection, "UpholdSMSAlarm", m_strSmsAlarm);
    return file.Commit();
}

// ---------------------------------------------------------------------------------------------
// Import and export of one file. An imported file fills the page only; the device's own file is
// written when the page is committed. What was typed on the page and the file does not set
// stays as typed. A file that cannot be read, or holds a number that is none, is named and
// leaves the page as it was: nothing of it is half taken, to be saved later.

void CDeviceView::OnImportConfig()
{
    CFileDialog dlg(TRUE, "*.ini", "config.ini", 0, kConfigFilter, this);
    if (dlg.DoModal() != IDOK)
        return;
    CString path = dlg.GetPathName();
    CString text;
    HANDLE hFile = ::CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        text.Format("无法打开文件 %s。", (LPCTSTR)path);
        MessageBox(text, NULL, MB_ICONEXCLAMATION);
        return;
    }
    ::CloseHandle(hFile);

    ProfileReader file(path);
    StoredConfig config;
    ReadStoredConfig(file, config);
    if (!file.UnreadableKey().IsEmpty()) {
        text.Format("无法读取文件 %s：[%s] 中的 %s 不是整数。", (LPCTSTR)path, (LPCTSTR)file.UnreadableSection(),
                    (LPCTSTR)file.UnreadableKey());
        MessageBox(text, NULL, MB_ICONEXCLAMATION);
        return;
    }
    ShowStoredNumbers(config.values);
    UpdateData(TRUE);
    TakeStoredConfig(config);
    UpdateData(FALSE);
    OnSerialChanged();
}

// Every number on the page is the file's once it is imported: the file's numbers go into their
// fields before the page is read, so that a number field typed wrong does not hold the import up.
void CDeviceView::ShowStoredNumbers(const DeviceConfigValues& values)
{
    const std::pair<UINT, int> numbers[] = {
        { IDC_SERVER_PORT, values.serverPort }, { IDC_GATEWAY_PORT, values.gatewayPort },
        { IDC_WMMP_PORT, values.wmmpPort },     { IDC_HEARTBEAT, values.heartbeat },
        { IDC_EXT1_PORT, values.extPort[0] },   { IDC_EXT2_PORT, values.extPort[1] },
        { IDC_EXT3_PORT, values.extPort[2] },   { IDC_EXT4_PORT, values.extPort[3] },
    };
    for (const auto& number : numbers)
        SetDlgItemInt(number.first, number.second, TRUE);
}

void CDeviceView::OnExportConfig()
{
    CFileDialog dlg(FALSE, "*.ini", "config.ini", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kConfigFilter, this);
    if (dlg.DoModal() != IDOK)
        return;
    SaveDeviceConfig(dlg.GetPathName());
}

// ---------------------------------------------------------------------------------------------
// The management device id follows the serial number while one derives from it. An id typed by
// hand stays: the edit is cleared only when a derived id goes away.

void CDeviceView::OnSerialChanged()
{
    CString serial;
    GetDlgItemText(IDC_SERIAL, serial);
    CString id = DeriveDeviceId(serial);
    BOOL bWasDerived = !m_bNmIdFree;
    if (!id.IsEmpty())
        SetDlgItemText(IDC_NM_DEVICE_ID, id);
    else if (bWasDerived)
        SetDlgItemText(IDC_NM_DEVICE_ID, "");
    m_bNmIdFree = id.IsEmpty();
    if (CWnd* pEdit = GetDlgItem(IDC_NM_DEVICE_ID))
        pEdit->EnableWindow(m_bNmIdFree && IsDlgButtonChecked(IDC_NM_ENABLE));
}
