/*
 * Splits the text into lines that keep their own ends, so joining them gives back the same bytes,
 * and Set edits that list in place. Names are trimmed and compared with ASCII case folded, except
 * inside double-byte characters.
 */
#include "ProfileText.h"

#include <cstddef>

namespace {

const char kNewLineEnd[] = "\r\n";

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n';
}

std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// The name of a section's header line ("[name]"); false for any other line.
bool SectionName(const std::string& line, std::string& name)
{
    std::string text = Trim(line);
    size_t close = text.find(']');
    // Text after the first ']' is ignored: "[ Main ] x" names "Main".
    if (text.empty() || text[0] != '[' || close == std::string::npos)
        return false;
    name = Trim(text.substr(1, close - 1));
    return true;
}

// The key a line names: the text before its "=", or the whole line where it has none.
std::string KeyName(const std::string& line)
{
    return Trim(line.substr(0, line.find('=')));
}

std::string LineEnd(const std::string& line)
{
    if (line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0)
        return "\r\n";
    if (!line.empty() && line.back() == '\n')
        return "\n";
    return "";
}

char FoldAscii(char ch)
{
    return ch >= 'a' && ch <= 'z' ? (char)(ch - 'a' + 'A') : ch;
}

} // namespace

ProfileText::ProfileText(const std::string& text, LeadByteTest isLeadByte) : m_isLeadByte(isLeadByte)
{
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without '\n' runs to the end: "a\r\nb" gives "a\r\n" and "b".
        end = end == std::string::npos ? text.size() : end + 1;
        m_lines.push_back(text.substr(start, end - start));
        start = end;
    }
}

std::string ProfileText::Text() const
{
    std::string text;
    for (const std::string& line : m_lines)
        text += line;
    return text;
}

bool ProfileText::SameName(const std::string& a, const std::string& b) const
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // A lead byte and the byte after it must match exactly, so a trail byte in the a-z range
        // is not folded; a lead byte at the very end is compared like any other byte.
        if (m_isLeadByte != nullptr && m_isLeadByte((unsigned char)a[i]) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
            ++i;
        } else if (FoldAscii(a[i]) != FoldAscii(b[i])) {
            return false;
        }
    }
    return true;
}

size_t ProfileText::FindSection(const std::string& section) const
{
    std::string name;
    for (size_t i = 0; i < m_lines.size(); ++i)
        if (SectionName(m_lines[i], name) && SameName(name, section))
            return i;
    // The line count means no such section; Set tests for it.
    return m_lines.size();
}

// A line about to be followed by another gets the line end it lacks.
void ProfileText::EndLine(size_t nLine)
{
    if (LineEnd(m_lines[nLine]).empty())
        m_lines[nLine] += kNewLineEnd;
}

void ProfileText::Set(const std::string& section, const std::string& key, const std::string& value)
{
    const std::string line = key + "=" + value;
    size_t header = FindSection(section);
    if (header == m_lines.size()) {
        // The old last line may lack an end; giving it one keeps the new header off that line.
        if (!m_lines.empty())
            EndLine(m_lines.size() - 1);
        m_lines.push_back("[" + section + "]" + kNewLineEnd);
        m_lines.push_back(line + kNewLineEnd);
        return;
    }
    size_t last = header; // the section's last line that is not blank
    std::string name;
    // The scan stops at the next header, so later sections are never searched; skipped blank lines
    // leave last before them, so the new key goes above any blank gap.
    for (size_t i = header + 1; i < m_lines.size() && !SectionName(m_lines[i], name); ++i) {
        if (Trim(m_lines[i]).empty())
            continue;
        if (SameName(KeyName(m_lines[i]), key)) {
            // Keeps the old line end, so a last line without one stays without one.
            m_lines[i] = line + LineEnd(m_lines[i]);
            return;
        }
        last = i;
    }
    // With only a header in the section, last is the header and the key goes right below it.
    EndLine(last);
    m_lines.insert(m_lines.begin() + (std::ptrdiff_t)last + 1, line + kNewLineEnd);
}
