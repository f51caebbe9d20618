/*
 * Checks the mixed Chinese and English edit under the GBK code page, which SetUp sets and TearDown
 * restores. With double-byte input on, the edit inserts a space before a double-byte character
 * that would otherwise start at an odd byte count. It does this both while typing and when the
 * focus leaves, and the space counts against the text limit. Input arrives as WM_CHAR messages, Qt
 * key events and an input-method commit. The password edit keeps only ASCII letters, digits and
 * backspace.
 */
#include "ControlTestKit.h"
#include "QtInput.h"

#include "controls/ChEnEdit.h"
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

#include <QInputMethodEvent>

namespace {

// UTF-16 units of the characters the tests type.
constexpr UINT ZHONG = 0x4E2D;  // 中, GBK D6 D0
#define ZH "\xE4\xB8\xAD"
#define QI_UTF8 "\xE4\xB8\x82"  // 丂, GBK 81 40: its second byte is below 0x80

class ChEnEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_nSavedCodePage = GetSystemCodePage();
        SetSystemCodePage(CP_GBK);
        m_parent.CreateAt(190, 190, 240, 100);
        CreateAttached(m_edit, "EDIT", "", ES_AUTOHSCROLL, CRect(10, 10, 200, 30), &m_parent, 2726);
        CreateAttached(m_other, "EDIT", "", ES_AUTOHSCROLL, CRect(10, 50, 200, 70), &m_parent, 2727);
    }
    void TearDown() override
    {
        SetSystemCodePage(m_nSavedCodePage);
        Pump();
    }
    // Characters as WM_CHAR messages: ASCII as they stand, '#' for 中.
    void Type(CWnd& wnd, const char* keys)
    {
        // '#' is sent as the UTF-16 unit of 中. Other bytes pass through unsigned char so that high
        // bytes stay positive.
        for (const char* p = keys; *p; ++p)
            wnd.SendMessage(WM_CHAR, *p == '#' ? ZHONG : static_cast<UINT>(static_cast<unsigned char>(*p)), 1);
    }
    CString Text(CWnd& wnd)
    {
        CString s;
        wnd.GetWindowText(s);
        return s;
    }
    UINT m_nSavedCodePage = 0;
    CRecordingParent m_parent;
    CChEnEdit m_edit;
    CEdit m_other;
};

TEST_F(ChEnEditTest, TypedDoubleByteCharactersStartOnAnEvenByteCount)
{
    struct Case {
        const char* keys;
        BOOL bChineseInput;
        CString expected;
    } cases[] = {
        {"#", TRUE, ZH},
        {"a#", TRUE, "a " ZH},
        {"ab#", TRUE, "ab" ZH},
        {"#a#", TRUE, ZH "a " ZH},
        {"a#b", FALSE, "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        m_edit.SetWindowText("");
        m_edit.SetChineseInput(c.bChineseInput);
        Type(m_edit, c.keys);
        EXPECT_EQ(Text(m_edit), c.expected);
    }
}

TEST_F(ChEnEditTest, PaddingSpaceCountsAgainstTheLimit)
{
    // The limit is in code-page bytes: "a " plus five double-byte characters makes 12 bytes, and a
    // sixth would need 14.
    m_edit.LimitText(13);
    Type(m_edit, "a######");
    EXPECT_EQ(Text(m_edit), "a " ZH ZH ZH ZH ZH) << "the sixth character no longer fits";
    EXPECT_EQ(CodePageLength(Text(m_edit)), 12);
}

TEST_F(ChEnEditTest, LeavingTheFieldPadsBetweenCharactersWithinTheLimit)
{
    struct Case {
        const char* what;
        CString text;
        CString expected;
    } cases[] = {
        {"one letter", "a" ZH, "a " ZH},
        {"two letters", "ab" ZH, "ab" ZH},
        {"letter between", ZH "a" ZH, ZH "a " ZH},
        {"second byte below 0x80 is no letter", QI_UTF8 "a" ZH, QI_UTF8 "a " ZH},
        {"limit kept", "abcdefghijk" ZH, "abcdefghijk "},
    };
    // In the limit case, "abcdefghijk" is 11 bytes; the padding space makes 12, and 中 would then
    // reach 14, past 13. So the character is dropped and the space stays.
    m_edit.LimitText(13);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Setting the text directly adds no padding; it is the focus moving to m_other that pads.
        m_edit.SetWindowText(c.text);
        m_edit.SetFocus();
        m_other.SetFocus();
        EXPECT_EQ(Text(m_edit), c.expected);
        EXPECT_LE(CodePageLength(Text(m_edit)), 13);
        m_edit.SetFocus();
        m_other.SetFocus();
        EXPECT_EQ(Text(m_edit), c.expected) << "padding again changes nothing";
    }
    m_edit.SetChineseInput(FALSE);
    m_edit.SetWindowText("a" ZH);
    m_edit.SetFocus();
    m_other.SetFocus();
    EXPECT_EQ(Text(m_edit), "a" ZH) << "no padding without double-byte input";
}

TEST_F(ChEnEditTest, RealTypingAndInputMethodTextArePadded)
{
    // Through Qt: x, then 中 as key text, then y and an input-method commit of 中. Each 中 follows a
    // single letter, so each gets a space.
    QtClick(m_edit, CPoint(20, 10));
    QtType(m_edit, "x");
    QtKeyText(m_edit, ZH);
    Pump();
    EXPECT_EQ(Text(m_edit), "x " ZH);
    QtType(m_edit, "y");
    auto* line = QtKeyWidget(m_edit);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(ZH));
    QApplication::sendEvent(line, &commit);
    Pump();
    EXPECT_EQ(Text(m_edit), "x " ZH "y " ZH);
    // Text set directly is padded only once a Qt click moves the focus away.
    m_edit.SetWindowText("z" ZH);
    QtClick(m_other, CPoint(20, 10));
    EXPECT_EQ(Text(m_edit), "z " ZH);
}

TEST_F(ChEnEditTest, PasswordEditTakesDigitsLettersAndBackspaceOnly)
{
    CPassWordEdit pass;
    CreateAttached(pass, "EDIT", "", ES_AUTOHSCROLL, CRect(10, 80, 200, 95), &m_parent, 2728);
    // Of "aZ-_ 9#.0", only a, Z, 9 and 0 are kept; punctuation, the space and the double-byte
    // character are refused.
    Type(pass, "aZ-_ 9#.0");
    EXPECT_EQ(Text(pass), "aZ90");
    pass.SendMessage(WM_CHAR, VK_BACK, 1);
    EXPECT_EQ(Text(pass), "aZ9");
    // Through Qt, End moves the caret to the end, then b is kept and ! is refused.
    QtClick(pass, CPoint(20, 5));
    QtKey(pass, VK_END);
    QtType(pass, "b!");
    EXPECT_EQ(Text(pass), "aZ9b");
}

} // namespace
