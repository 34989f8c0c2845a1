// The text of a private-profile file, changed key by key the way the profile functions change
// it, free of any window code, so that the whole new text is known before any of it is written.
// A key the section holds has its line replaced; a key new to its section follows the section's
// last line; a new section goes at the end. Every other byte of the text stays as it was.
// Sections and keys are found as the profile functions find them: the first of a name counts,
// and neither the blanks around a name nor the case of its ASCII letters matter.
#pragma once

#include <string>
#include <vector>

class ProfileText {
public:
    // Tells the bytes that begin a two-byte character of the text's code page (their second
    // byte is never taken for a letter); none where the text has no such characters (UTF-8).
    using LeadByteTest = bool (*)(unsigned char);

    ProfileText(const std::string& text, LeadByteTest isLeadByte);

    void Set(const std::string& section, const std::string& key, const std::string& value);
    std::string Text() const;

private:
    size_t FindSection(const std::string& section) const;
    bool SameName(const std::string& a, const std::string& b) const;
    void EndLine(size_t nLine);

    std::vector<std::string> m_lines; // each with its own line end; the last may have none
    LeadByteTest m_isLeadByte;
};
