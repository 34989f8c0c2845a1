#include "ProfileWriter.h"

#include <string.h>

namespace {

const char kUtf8Mark[] = "\xEF\xBB\xBF";
const char kUtf16LeMark[] = "\xFF\xFE";
const char kUtf16BeMark[] = "\xFE\xFF";

// The profile functions may keep a file's keys in memory between calls; this writes out what
// they hold and lets go of it, so that the file on the disk is the one read next.
void ForgetProfile(const CString& strPath)
{
    ::WritePrivateProfileStringA(NULL, NULL, NULL, strPath);
}

bool AnsiLeadByte(unsigned char ch)
{
    return ::IsDBCSLeadByte(ch) != FALSE;
}

bool StartsWith(const std::string& bytes, const char* pszMark)
{
    return bytes.compare(0, strlen(pszMark), pszMark) == 0;
}

// The whole file, or an empty text where there is no file yet. False when a file is there but
// could not be read: it is not to be replaced by a text that lacks what it held.
bool ReadWholeFile(const CString& strPath, std::string& bytes)
{
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (hFile == INVALID_HANDLE_VALUE) {
        DWORD dwError = ::GetLastError();
        return dwError == ERROR_FILE_NOT_FOUND || dwError == ERROR_PATH_NOT_FOUND;
    }
    bool bRead = true;
    char buffer[64 * 1024];
    for (;;) {
        DWORD dwRead = 0;
        if (!::ReadFile(hFile, buffer, sizeof buffer, &dwRead, NULL)) {
            bRead = false;
            break;
        }
        if (dwRead == 0)
            break;
        bytes.append(buffer, dwRead);
    }
    ::CloseHandle(hFile);
    return bRead;
}

std::wstring WideOf(const std::string& text, UINT nCodePage)
{
    if (text.empty())
        return std::wstring();
    int nLength = ::MultiByteToWideChar(nCodePage, 0, text.data(), (int)text.size(), NULL, 0);
    std::wstring wide(nLength, L'\0');
    ::MultiByteToWideChar(nCodePage, 0, text.data(), (int)text.size(), &wide[0], nLength);
    return wide;
}

std::string BytesOf(const std::wstring& wide, UINT nCodePage)
{
    if (wide.empty())
        return std::string();
    int nLength = ::WideCharToMultiByte(nCodePage, 0, wide.data(), (int)wide.size(), NULL, 0, NULL, NULL);
    std::string bytes(nLength, '\0');
    ::WideCharToMultiByte(nCodePage, 0, wide.data(), (int)wide.size(), &bytes[0], nLength, NULL, NULL);
    return bytes;
}

std::wstring WideOfUtf16(const std::string& bytes, bool bBigEndian)
{
    std::wstring wide;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        unsigned char first = (unsigned char)bytes[i];
        unsigned char second = (unsigned char)bytes[i + 1];
        wide += (wchar_t)(bBigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return wide;
}

std::string Utf16Of(const std::wstring& wide, bool bBigEndian)
{
    std::string bytes;
    for (wchar_t unit : wide) {
        char low = (char)(unit & 0xFF);
        char high = (char)((unit >> 8) & 0xFF);
        bytes += bBigEndian ? high : low;
        bytes += bBigEndian ? low : high;
    }
    return bytes;
}

} // namespace

CProfileWriter::CProfileWriter(const CString& strPath) : m_strPath(strPath), m_encoding(Encoding::Ansi)
{
    if (!m_strPath.IsEmpty())
        ReadFile();
}

void CProfileWriter::ReadFile()
{
    ForgetProfile(m_strPath);
    std::string bytes;
    if (!ReadWholeFile(m_strPath, bytes))
        return;
    std::string text = bytes;
    if (StartsWith(bytes, kUtf16LeMark) || StartsWith(bytes, kUtf16BeMark)) {
        bool bBigEndian = StartsWith(bytes, kUtf16BeMark);
        m_encoding = bBigEndian ? Encoding::Utf16Be : Encoding::Utf16Le;
        text = BytesOf(WideOfUtf16(bytes.substr(2), bBigEndian), CP_UTF8);
    } else if (StartsWith(bytes, kUtf8Mark)) {
        m_encoding = Encoding::Utf8;
        text = bytes.substr(strlen(kUtf8Mark));
    }
    m_text.reset(new ProfileText(text, m_encoding == Encoding::Ansi ? AnsiLeadByte : nullptr));
}

// The tool's texts are in the system's code page; a Unicode file holds them as UTF-8 here.
std::string CProfileWriter::TextOf(LPCTSTR lpszAnsi) const
{
    if (m_encoding == Encoding::Ansi)
        return lpszAnsi;
    return BytesOf(WideOf(lpszAnsi, CP_ACP), CP_UTF8);
}

void CProfileWriter::WriteString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue)
{
    if (m_text)
        m_text->Set(TextOf(lpszSection), TextOf(lpszKey), TextOf(lpszValue));
}

void CProfileWriter::WriteInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue)
{
    CString value;
    value.Format("%d", nValue);
    WriteString(lpszSection, lpszKey, value);
}

BOOL CProfileWriter::Commit()
{
    if (m_strPath.IsEmpty())
        return TRUE;
    if (!m_text)
        return FALSE;
    std::string text = m_text->Text();
    std::string bytes;
    switch (m_encoding) {
    case Encoding::Ansi:
        bytes = text;
        break;
    case Encoding::Utf8:
        bytes = kUtf8Mark + text;
        break;
    case Encoding::Utf16Le:
        bytes = kUtf16LeMark + Utf16Of(WideOf(text, CP_UTF8), false);
        break;
    case Encoding::Utf16Be:
        bytes = kUtf16BeMark + Utf16Of(WideOf(text, CP_UTF8), true);
        break;
    }
    CMirrorFile file;
    if (!file.Create(m_strPath) || !file.Write(bytes.data(), (UINT)bytes.size()) || !file.Commit())
        return FALSE; // the mirror removes what it wrote beside the file
    ForgetProfile(m_strPath);
    return TRUE;
}
