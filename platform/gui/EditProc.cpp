// The edit class over a QLineEdit. Keys and clicks reach the window as
// messages first; the default processing hands them to the line edit, so a
// subclass filters characters in its WM_CHAR handler as on Windows. The
// text limit counts bytes of the system code page, as the program does.
// A multi-line edit (ES_MULTILINE) is a plain text editor instead, whose
// window text ends its lines with "\r\n".

#include "platform/gui/Controls.h"

#include "platform/core/CodePage.h"
#include "platform/gui/ControlProc.h"
#include "platform/gui/DcImpl.h"
#include "platform/gui/SysInfo.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QScrollBar>

#include <memory>

// Registers CEdit's runtime class as derived from CWnd, so the framework's dynamic type checks
// accept a CEdit wherever a CWnd is expected.
IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

// The application's style without a text cursor: a line edit under it
// shows no caret.
class CaretlessStyle : public QProxyStyle {
public:
    // Answers zero for the text-cursor width, so the caret is drawn with no width at all; every
    // other metric comes unchanged from the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// True only for the edit field a combo box makes for itself: the ID must be the combo-edit ID and
// the parent's class must read COMBOBOX, compared without regard to case.
bool isComboField(const WindowData& wd)
{
    return wd.nID == AFX_COMBO_EDIT_ID && wd.parent && wd.parent->strClass.CompareNoCase("COMBOBOX") == 0;
}

// Window text to editor text and back: the window's lines end in "\r\n".
QString editorText(const char* psz)
{
    // A null pointer gives an empty text, and every carriage return is dropped, so "a\r\nb"
    // becomes "a\nb".
    return QString::fromUtf8(psz ? psz : "").remove(QLatin1Char('\r'));
}

std::string windowText(const QString& text)
{
    // The copy is needed because the argument is const; "a\nb" comes back as "a\r\nb" in UTF-8.
    return QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toUtf8().toStdString();
}

// EM_SETSEL's range held to a text of nLength characters; false for no
// selection (a negative start).
bool selectionRange(WPARAM wParam, LPARAM lParam, int nLength, int& nStart, int& nEnd)
{
    // Both ends are read as signed 32-bit values, so a WPARAM of -1 reads as -1 and not as a large
    // unsigned number.
    nStart = static_cast<int>(static_cast<LONG>(wParam));
    nEnd = static_cast<int>(static_cast<LONG>(lParam));
    if (nStart < 0)
        return false;
    // With nLength 5, the pair (2, -1) gives 2..5, and the pair (9, 9) gives 5..5.
    if (nEnd < 0 || nEnd > nLength)
        nEnd = nLength;
    nStart = std::min(nStart, nLength);
    return true;
}

// The procedure behind every EDIT window. OnCreated makes either a QLineEdit or, with
// ES_MULTILINE, a QPlainTextEdit, and never both, and the edit messages are then answered against
// whichever one exists.
class EditProc : public InnerWidgetProc {
public:
    // A QPointer, so it reads null once Qt deletes the widget; each use checks it first.
    QPointer<QLineEdit> m_edit;
    // When this is set, Proc passes everything except the shared messages to linesProc.
    QPointer<QPlainTextEdit> m_lines;
    // The EM_GETMODIFY flag: user edits set it, and WM_SETTEXT or EM_SETMODIFY with zero clears
    // it.
    bool m_bModify = false;
    // True only while WM_SETTEXT pushes program text into the editor, so the textChanged handler
    // does not count that text as a user change.
    bool m_bSetting = false;
    // The EM_LIMITTEXT cap in bytes of the code page, which fits checks before typed or pasted
    // text goes in; WM_SETTEXT does not consult it.
    int m_nLimit = 30000;
    // The net count of hide requests: each hide adds one and each show takes one away, never going
    // below zero; the caret shows only when the count is zero.
    int m_nCaretHidden = 0;
    // Made on first use by showCaret, and kept for as long as the line edit may still point at it.
    std::unique_ptr<CaretlessStyle> m_caretless;

    // Hands the line edit back to the application's style, so the edit never keeps a pointer to
    // the style this object is about to delete.
    ~EditProc() override
    {
        // The line edit may outlive the class procedure by a moment.
        if (m_edit && m_caretless && m_edit->style() == m_caretless.get())
            m_edit->setStyle(nullptr);
    }

    // A parent that answers the colour request with the hollow brush shows
    // through the text's background.
    bool ShowsParentThrough() const override { return true; }

    // Counts instead of toggling, so nested requests balance: two hides and then one show leave
    // the count at 1 and the caret still hidden. Returns false when there is no line edit, as in a
    // multi-line edit.
    bool ShowCaretOf(WindowData& wd, bool bShow) override
    {
        (void)wd;
        if (!m_edit)
            return false;
        m_nCaretHidden = std::max(0, m_nCaretHidden + (bShow ? -1 : 1));
        showCaret(m_nCaretHidden == 0);
        return true;
    }

    // Swaps the whole style of the line edit, because the caret width is a style metric; the style
    // is set only when it actually changes.
    void showCaret(bool bShow)
    {
        if (!m_caretless)
            m_caretless = std::make_unique<CaretlessStyle>();
        QStyle* want = bShow ? QApplication::style() : m_caretless.get();
        if (m_edit && m_edit->style() != want)
            m_edit->setStyle(want);
    }

    // The textChanged connection captures the HWND and not the WindowData, looking the data up on
    // each change, so a change that arrives after the window's data is gone does nothing.
    void OnCreated(WindowData& wd) override
    {
        if (wd.dwStyle & ES_MULTILINE) {
            createLines(wd);
            return;
        }
        m_edit = new QLineEdit(wd.Widget());
        Host(wd, m_edit);
        // Either a client edge or a plain border gives the Qt frame.
        const bool bFrame = (wd.dwExStyle & WS_EX_CLIENTEDGE) || (wd.dwStyle & WS_BORDER);
        m_edit->setFrame(bFrame);
        // A borderless edit leaves one pixel beside its text, where Qt's
        // line edit keeps two: a value that fits the field is not cut.
        if (!bFrame)
            m_edit->setTextMargins(-1, 0, -1, 0);
        applyStyle(wd);
        // The text is set before the connection is made, so the starting text raises no EN_CHANGE
        // and does not mark the edit as modified.
        m_edit->setText(QString::fromUtf8(wd.strText.GetString()));
        HWND hWnd = wd.hWnd;
        // Every change, whether typed or set by the program, copies the text into the window data
        // and sends the parent EN_UPDATE and then EN_CHANGE; only changes outside WM_SETTEXT set
        // the modify flag.
        QObject::connect(m_edit, &QLineEdit::textChanged, [this, hWnd](const QString& text) {
            WindowData* d = AfxWindowData(hWnd);
            if (!d)
                return;
            d->strText = text.toUtf8().toStdString();
            if (!m_bSetting)
                m_bModify = true;
            AfxNotifyParent(hWnd, EN_UPDATE);
            AfxNotifyParent(hWnd, EN_CHANGE);
        });
    }

    void applyStyle(WindowData& wd)
    {
        if (!m_edit)
            return;
        DWORD s = wd.dwStyle;
        // ES_RIGHT wins over ES_CENTER when both are set, and left alignment is the fallback. This
        // is run again after EM_SETREADONLY changes the style bits.
        Qt::Alignment a = (s & ES_RIGHT) ? Qt::AlignRight : (s & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
        m_edit->setAlignment(a | Qt::AlignVCenter);
        m_edit->setReadOnly(s & ES_READONLY);
        m_edit->setEchoMode((s & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    }

    // Room for the text in bytes of the system code page.
    bool fits(const QString& text) const
    {
        // The text is measured through CString so the count is in bytes of the system code page
        // and not in UTF-16 units: with a limit of 4, three characters of two bytes each do not
        // fit.
        CString s(text.toUtf8().toStdString());
        return s.GetCodePageLength() <= m_nLimit;
    }

    // Builds the text as it would be after the insert, replacing the selection or inserting at the
    // cursor, and tests that against the limit before touching the editor. On overflow the parent
    // gets EN_MAXTEXT, a beep sounds, and nothing changes.
    void insertText(HWND hWnd, const QString& s)
    {
        if (!m_edit || m_edit->isReadOnly())
            return;
        QString next = m_edit->text();
        int start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        int len = m_edit->hasSelectedText() ? static_cast<int>(m_edit->selectedText().size()) : 0;
        next.replace(start, len, s);
        if (!fits(next)) {
            AfxNotifyParent(hWnd, EN_MAXTEXT);
            MessageBeep(0);
            return;
        }
        m_bModify = true;
        m_edit->insert(s);
    }

    // Mirrors the single-line setup: the frame comes from the same border bits, a vertical bar
    // appears only with WS_VSCROLL, and lines wrap at the widget's width unless WS_HSCROLL or
    // ES_AUTOHSCROLL is set.
    void createLines(WindowData& wd)
    {
        m_lines = new QPlainTextEdit(wd.Widget());
        Host(wd, m_lines);
        m_lines->setFrameShape((wd.dwExStyle & WS_EX_CLIENTEDGE) || (wd.dwStyle & WS_BORDER) ? QFrame::StyledPanel
                                                                                             : QFrame::NoFrame);
        m_lines->setVerticalScrollBarPolicy((wd.dwStyle & WS_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        m_lines->setLineWrapMode((wd.dwStyle & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                               : QPlainTextEdit::WidgetWidth);
        m_lines->setReadOnly(wd.dwStyle & ES_READONLY);
        // Set before the connection is made, so the starting text raises no EN_CHANGE.
        m_lines->setPlainText(editorText(wd.strText.GetString()));
        HWND hWnd = wd.hWnd;
        QObject::connect(m_lines, &QPlainTextEdit::textChanged, [this, hWnd] {
            WindowData* d = AfxWindowData(hWnd);
            if (!d || !m_lines)
                return;
            // The text is stored back with "\r\n" line ends, so the window data keeps the window's
            // form of the lines.
            d->strText = windowText(m_lines->toPlainText());
            if (!m_bSetting)
                m_bModify = true;
            AfxNotifyParent(hWnd, EN_UPDATE);
            AfxNotifyParent(hWnd, EN_CHANGE);
        });
    }

    // The messages a multi-line edit answers itself; the rest go on to the
    // hosting window's processing.
    LRESULT linesProc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        QScrollBar* bar = m_lines->verticalScrollBar();
        switch (message) {
        case WM_PAINT:
            applyColours(wd, m_lines);
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        case WM_SETTEXT:
            // The window data keeps the text exactly as given, "\r\n" included, while the editor
            // receives it without carriage returns.
            wd.strText = lParam ? reinterpret_cast<const char*>(lParam) : "";
            m_bModify = false;
            m_bSetting = true;
            m_lines->setPlainText(editorText(wd.strText.GetString()));
            m_bSetting = false;
            return TRUE;
        case EM_GETLINECOUNT:
            // Counts text blocks, one for each line, so an empty document counts 1.
            return m_lines->document()->blockCount();
        case EM_GETFIRSTVISIBLELINE:
            // The bar's position is read as the top line, which holds under the no-wrap mode,
            // where one step of the bar is one line.
            return bar->value();
        case EM_LINESCROLL:
            // Without wrapping one step of the bar is one line.
            bar->setValue(bar->value() + static_cast<int>(static_cast<LONG>(lParam)));
            return TRUE;
        case EM_SETSEL: {
            // characterCount includes the document's closing separator, hence the minus one: "ab"
            // counts 3 and gives a length of 2.
            const int nLength = static_cast<int>(m_lines->document()->characterCount()) - 1;
            int nStart = 0, nEnd = 0;
            QTextCursor cursor = m_lines->textCursor();
            if (!selectionRange(wParam, lParam, nLength, nStart, nEnd)) {
                cursor.clearSelection();
            } else {
                // The anchor goes at the start and the cursor moves to the end, so the caret ends
                // up at the end of the selection.
                cursor.setPosition(nStart);
                cursor.setPosition(nEnd, QTextCursor::KeepAnchor);
            }
            m_lines->setTextCursor(cursor);
            return 0;
        }
        case EM_REPLACESEL:
            // Not held to any text limit; a null lParam becomes an empty insert by way of
            // editorText.
            if (!m_lines->isReadOnly())
                m_lines->insertPlainText(editorText(reinterpret_cast<const char*>(lParam)));
            return 0;
        case WM_CHAR:
            if (m_lines->isReadOnly())
                return 0;
            // Only backspace, return and printable codes edit the text, and each printable code is
            // taken as one UTF-16 unit; other control characters are dropped.
            if (wParam == VK_BACK)
                m_lines->textCursor().deletePreviousChar();
            else if (wParam == VK_RETURN)
                m_lines->insertPlainText(QStringLiteral("\n"));
            else if (wParam >= 32)
                m_lines->insertPlainText(QString(QChar(static_cast<char16_t>(wParam))));
            return 0;
        case EM_SETREADONLY:
            // Keeps the style bit in step with the editor, so later colour requests choose
            // WM_CTLCOLORSTATIC.
            wd.dwStyle = wParam ? (wd.dwStyle | ES_READONLY) : (wd.dwStyle & ~ES_READONLY);
            m_lines->setReadOnly(wParam != 0);
            return TRUE;
        default:
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        }
    }

    // Asks the parent for colours with WM_CTLCOLORSTATIC for a read-only or disabled edit and
    // WM_CTLCOLOREDIT otherwise. The request is made on a scratch memory DC whose text colour the
    // parent may set, and the answer is copied into the editor's palette.
    void applyColours(WindowData& wd, QWidget* pEditor)
    {
        HWND hParent = ::GetParent(wd.hWnd);
        if (!pEditor || !hParent)
            return;
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        bool bStatic = (wd.dwStyle & (ES_READONLY | WS_DISABLED)) != 0;
        auto hbr = reinterpret_cast<HBRUSH>(::SendMessage(hParent, bStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                          reinterpret_cast<WPARAM>(mem.m_hDC),
                                                          reinterpret_cast<LPARAM>(wd.hWnd)));
        QPalette pal = pEditor->palette();
        // A disabled edit shows its text in the system's grey whatever
        // colour its parent chose.
        const bool bDisabled = (wd.dwStyle & WS_DISABLED) != 0;
        pal.setColor(QPalette::Text, AfxColor(bDisabled ? ::GetSysColor(COLOR_GRAYTEXT) : mem.GetTextColor()));
        auto brush = AfxGdiLookup(hbr);
        // No brush, an unknown handle or the hollow brush all leave the base transparent, which is
        // how the parent shows through as ShowsParentThrough promises.
        if (!brush || AfxIsNullBrush(brush.get()))
            pal.setColor(QPalette::Base, Qt::transparent);
        else
            pal.setColor(QPalette::Base, AfxColor(brush->color));
        pEditor->setPalette(pal);
    }

    // Three messages get the same answer for both kinds of edit. After that a multi-line edit goes
    // wholly to linesProc, and the rest of this method serves only the line edit.
    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // What single-line and multi-line edits answer alike.
        switch (message) {
        case WM_GETDLGCODE:
            // Asks the dialog manager for characters and arrow keys, and declares that the control
            // understands EM_SETSEL.
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case EM_GETMODIFY:
            return m_bModify;
        case EM_SETMODIFY:
            m_bModify = wParam != 0;
            return 0;
        default:
            break;
        }
        if (m_lines)
            return linesProc(wd, message, wParam, lParam);
        HWND hWnd = wd.hWnd;
        switch (message) {
        case WM_PAINT:
            applyColours(wd, m_edit);
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        case WM_SETTEXT: {
            QString text = QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : "");
            wd.strText = lParam ? reinterpret_cast<const char*>(lParam) : "";
            // Program text is no user change: the flag is clear before the
            // parent hears of the new text.
            m_bModify = false;
            m_bSetting = true;
            if (m_edit)
                m_edit->setText(text);
            m_bSetting = false;
            return TRUE;
        }
        case WM_SETFOCUS:
            // Default processing runs first, so the editor holds the focus before the parent hears
            // EN_SETFOCUS.
            InnerWidgetProc::Proc(wd, message, wParam, lParam);
            AfxNotifyParent(hWnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            // The caret goes with the focus, hidden or not.
            if (m_nCaretHidden) {
                // The whole count is cleared, not just one step, so an unmatched hide does not
                // outlast the focus.
                m_nCaretHidden = 0;
                showCaret(true);
            }
            if (m_edit)
                m_edit->deselect();
            AfxNotifyParent(hWnd, EN_KILLFOCUS);
            return 0;
        case WM_KEYDOWN:
            // Delete produces no WM_CHAR, so it marks the edit as modified here before the key
            // passes on to the line edit.
            if (wParam == VK_DELETE)
                m_bModify = true;
            // The edit field of a combo box: up and down step through the
            // combo's items.
            if ((wParam == VK_UP || wParam == VK_DOWN) && isComboField(wd))
                return ::SendMessage(wd.parent->hWnd, message, wParam, lParam);
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        case WM_CHAR:
            return onChar(wd, static_cast<UINT>(wParam));
        case EM_LIMITTEXT:
            // Zero lifts the limit to 0x7FFFFFFE bytes.
            m_nLimit = wParam ? static_cast<int>(wParam) : 0x7FFFFFFE;
            return 0;
        case EM_GETLIMITTEXT:
            return m_nLimit;
        case EM_SETSEL:
            if (m_edit) {
                int start = 0, end = 0;
                // setSelection takes a start and a length: the range 2..5 becomes setSelection(2,
                // 3).
                if (selectionRange(wParam, lParam, static_cast<int>(m_edit->text().size()), start, end))
                    m_edit->setSelection(start, end - start);
                else
                    m_edit->deselect();
            }
            return 0;
        case EM_GETSEL:
            if (m_edit) {
                // With no selection both halves give the cursor position; the start goes in the
                // low word and the end in the high word.
                int start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
                int end = m_edit->hasSelectedText() ? m_edit->selectionEnd() : start;
                return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
            }
            return 0;
        case EM_REPLACESEL:
            insertText(hWnd, QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : ""));
            return 0;
        case EM_SETREADONLY:
            wd.dwStyle = wParam ? (wd.dwStyle | ES_READONLY) : (wd.dwStyle & ~ES_READONLY);
            applyStyle(wd);
            return TRUE;
        case EM_LINELENGTH:
            // In bytes of the system code page, as an edit of the program counts.
            return CodePageLength(wd.strText);
        case EM_LINEINDEX:
            // The only line starts at index 0.
            return 0;
        case WM_CUT:
            if (m_edit && !m_edit->isReadOnly())
                m_edit->cut();
            return 0;
        case WM_COPY:
            if (m_edit)
                m_edit->copy();
            return 0;
        case WM_PASTE:
            // Only the clipboard text before the first line break is pasted, and it is held to the
            // limit like typed text.
            insertText(hWnd, QApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0));
            return 0;
        case WM_CLEAR:
            if (m_edit && !m_edit->isReadOnly())
                m_edit->del();
            return 0;
        default:
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        }
    }

    // Handles the codes mapped here to select-all, copy, paste, cut and undo. Under ES_NUMBER only
    // the digits 0 to 9 get through, and anything else beeps. Every accepted character goes
    // through insertText and so through the limit.
    LRESULT onChar(WindowData& wd, UINT ch)
    {
        if (!m_edit)
            return 0;
        switch (ch) {
        case 1:
            m_edit->selectAll();
            return 0;
        case 3:
            m_edit->copy();
            return 0;
        case 22:
            // Paste and cut go back through Proc, so they take the same path and the same limit as
            // the WM_PASTE and WM_CUT messages.
            return Proc(wd, WM_PASTE, 0, 0);
        case 24:
            return Proc(wd, WM_CUT, 0, 0);
        case 26:
            m_edit->undo();
            return 0;
        case VK_BACK:
            if (!m_edit->isReadOnly()) {
                m_bModify = true;
                m_edit->backspace();
            }
            return 0;
        default:
            break;
        }
        // Any other control character is swallowed without a beep.
        if (ch < 32)
            return 0;
        if ((wd.dwStyle & ES_NUMBER) && (ch < '0' || ch > '9')) {
            MessageBeep(0);
            return 0;
        }
        insertText(wd.hWnd, QString(QChar(static_cast<char16_t>(ch))));
        return 0;
    }
};

} // namespace

void AfxRegisterEditClass()
{
    // Double clicks are delivered to the class, and the I-beam is its cursor.
    AfxRegisterClassProc<EditProc>("EDIT", CS_DBLCLKS, AfxLoadStandardCursor(IDC_IBEAM));
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    (void)bNoScroll;
    // bNoScroll is not used. Both ends pass into EM_SETSEL as they are, so an end of -1 selects to
    // the end of the text and a negative start clears the selection.
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    // The packed value holds the start in its low word and the end in its high word, so both come
    // back in the range 0 to 65535.
    DWORD sel = GetSel();
    nStartChar = LOWORD(sel);
    nEndChar = HIWORD(sel);
}
