/*
 * Filters what is typed into two edit controls. CChEnEdit detects a double-byte character by
 * encoding the UTF-16 unit as UTF-8 and measuring it with CodePageLength. While typing it inserts
 * a space first when the line length is odd. On losing focus it pads the whole text again with
 * PadText and trims it to the byte limit. CPassWordEdit lets through only backspace and ASCII
 * letters and digits.
 */
#include "controls/ChEnEdit.h"

#include "platform/core/CodePage.h"

#include <algorithm>
#include <string>

namespace {

// Key data of the padding space: repeat count 1, scan code of the space bar.
constexpr LPARAM SPACE_KEY_DATA = 0x390001;

// A typed character (UTF-16 unit) takes two bytes in the system code page.
bool IsDoubleByteChar(UINT nChar)
{
    // Units below 0x80 are ASCII and single-byte, so only 0x80..0xFFFF get encoded.
    if (nChar < 0x80 || nChar > 0xFFFF)
        return false;
    char utf8[4];
    // Up to 0x7FF takes two UTF-8 bytes and above that three; for example 0x4E2D becomes E4 B8 AD.
    if (nChar < 0x800) {
        utf8[0] = static_cast<char>(0xC0 | (nChar >> 6));
        utf8[1] = static_cast<char>(0x80 | (nChar & 0x3F));
        utf8[2] = 0;
    } else {
        utf8[0] = static_cast<char>(0xE0 | (nChar >> 12));
        utf8[1] = static_cast<char>(0x80 | ((nChar >> 6) & 0x3F));
        utf8[2] = static_cast<char>(0x80 | (nChar & 0x3F));
        utf8[3] = 0;
    }
    return CodePageLength(CString(utf8)) == 2;
}

// Length in bytes of the UTF-8 character starting with this byte.
int Utf8Length(unsigned char lead)
{
    // A continuation byte counts as 1, so a stray byte still moves PadText's loop forward.
    return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
}

} // namespace

BEGIN_MESSAGE_MAP(CChEnEdit, CEdit)
    ON_WM_CHAR()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CChEnEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!IsDoubleByteChar(nChar)) {
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    // With Chinese input off, the character is dropped silently.
    if (!m_bChineseInput)
        return;
    // For example, a line of "abc" has length 3, which is odd, so a space goes in first through
    // the default procedure. The double-byte character then follows 4 single-byte ones.
    if (LineLength() % 2 == 1)
        DefWindowProc(WM_CHAR, ' ', SPACE_KEY_DATA);
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

CString CChEnEdit::PadText(const CString& text)
{
    std::string out;
    const std::string& in = text.str();
    int nSingle = 0;
    for (size_t i = 0; i < in.size();) {
        // The clamp keeps a sequence cut off at the end of the text from reading past it.
        size_t n = std::min<size_t>(static_cast<size_t>(Utf8Length(static_cast<unsigned char>(in[i]))), in.size() - i);
        std::string ch = in.substr(i, n);
        if (CodePageLength(CString(ch)) == 2) {
            // "a" then a double-byte character gives nSingle 1, so a space is added. "ab" gives 2,
            // so nothing is added. The count restarts after each double-byte character.
            if (nSingle % 2 == 1)
                out += ' ';
            nSingle = 0;
        } else {
            ++nSingle;
        }
        out += ch;
        i += n;
    }
    return CString(out);
}

void CChEnEdit::OnKillFocus(CWnd* pNewWnd)
{
    // The base handler runs first so focus loss completes before the text is rewritten.
    CEdit::OnKillFocus(pNewWnd);
    if (!m_bChineseInput)
        return;
    CString text;
    GetWindowText(text);
    CString padded = PadText(text);
    // Padding must not carry the text past the field's byte limit.
    int nLimit = static_cast<int>(GetLimitText());
    // A limit of 0 means no trimming.
    if (nLimit > 0 && CodePageLength(padded) > nLimit)
        padded = LeftByCodePageBytes(padded, nLimit);
    SetWindowText(padded);
}

BEGIN_MESSAGE_MAP(CPassWordEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void CPassWordEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Every other character, including control characters other than backspace, is swallowed.
    bool bTaken = nChar == VK_BACK || (nChar >= '0' && nChar <= '9') || (nChar >= 'A' && nChar <= 'Z') ||
                  (nChar >= 'a' && nChar <= 'z');
    if (bTaken)
        CEdit::OnChar(nChar, nRepCnt, nFlags);
}
