#pragma once
// Single-line edits that filter what is typed.
// CChEnEdit: mixed text of double-byte characters of the system code page
// (Chinese on a GBK system) and single-byte ones; every double-byte
// character starts at an even byte count of the single-byte characters
// before it (after the last double-byte one), spaces padding where needed.
// It can refuse double-byte characters altogether. The preset-name entry
// uses it, limited to 13 bytes.
// CPassWordEdit: takes only backspace, digits and the letters A-Z, a-z.

#include "platform/gui/Controls.h"

class CChEnEdit : public CEdit {
public:
    void SetChineseInput(BOOL bOn) { m_bChineseInput = bOn; }
    BOOL GetChineseInput() const { return m_bChineseInput; }

    // The text padded: a space before each double-byte character that
    // follows an odd count of single-byte ones; never inside a character.
    static CString PadText(const CString& text);

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_bChineseInput = TRUE;
};

class CPassWordEdit : public CEdit {
protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
