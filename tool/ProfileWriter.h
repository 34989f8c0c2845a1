// Writing a private-profile file whole. The file's text is read once, the keys are set in that
// text in memory, and the new text goes to a file beside it that takes the file's place only once
// every byte of it was written (as devices.csv is written): a write that fails (a full disk, a
// file that is a folder, that may not be written or that another program holds) leaves the file
// as it was. The profile functions are not used for writing: they report a key as written though
// the file's write failed, or may write it only later. Keys the writer does not touch keep what
// the file held, and the file keeps its encoding.
#pragma once

#include "ProfileText.h"
#include "afx.h"

#include <memory>
#include <string>

class CProfileWriter {
public:
    // Without a path nothing is written, and the writing counts as done.
    explicit CProfileWriter(const CString& strPath);

    void WriteString(LPCTSTR lpszSection, LPCTSTR lpszKey, LPCTSTR lpszValue);
    void WriteInt(LPCTSTR lpszSection, LPCTSTR lpszKey, int nValue);
    // Puts the new text in the file's place. FALSE, with the file as it was, when the file could
    // not be read or the new text could not be written whole.
    BOOL Commit();

private:
    // How the file's bytes stand for its text, which is held as the system's code page or, for
    // the files marked as Unicode, as UTF-8.
    enum class Encoding { Ansi, Utf8, Utf16Le, Utf16Be };

    CProfileWriter(const CProfileWriter&) = delete;
    CProfileWriter& operator=(const CProfileWriter&) = delete;
    void ReadFile();
    std::string TextOf(LPCTSTR lpszAnsi) const;

    CString m_strPath;
    Encoding m_encoding;
    std::unique_ptr<ProfileText> m_text; // none when the file could not be read
};
