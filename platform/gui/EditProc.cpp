// The edit class over a QLineEdit. Keys and clicks reach the window as
// messages first; the default processing hands them to the line edit, so a
// subclass filters characters in its WM_CHAR handler as on Windows. The
// text limit counts bytes of the system code page, as the program does.

#include "platform/gui/Controls.h"

#include "platform/core/CodePage.h"

#include "platform/gui/DcImpl.h"
#include "platform/gui/SysInfo.h"
#include "platform/gui/WndImpl.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cstring>

IMPLEMENT_DYNAMIC(CEdit, CWnd)

namespace {

class EditProc : public WndClassProc {
public:
    QPointer<QLineEdit> m_edit;
    bool m_bModify = false;
    bool m_bSetting = false;
    int m_nLimit = 30000;

    QWidget* FocusWidget(WindowData& wd) override
    {
        (void)wd;
        return m_edit;
    }

    void OnCreated(WindowData& wd) override
    {
        QWidget* w = wd.Widget();
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        m_edit = new QLineEdit(w);
        layout->addWidget(m_edit);
        m_edit->setFrame((wd.dwExStyle & WS_EX_CLIENTEDGE) || (wd.dwStyle & WS_BORDER));
        m_edit->setFocusPolicy(Qt::ClickFocus);
        applyStyle(wd);
        m_edit->setText(QString::fromUtf8(wd.strText.GetString()));
        AfxInstallKeyFilter(m_edit, wd.hWnd);
        HWND hWnd = wd.hWnd;
        QObject::connect(m_edit, &QLineEdit::textChanged, [this, hWnd](const QString& text) {
            WindowData* d = AfxWindowData(hWnd);
            if (!d)
                return;
            d->strText = text.toUtf8().toStdString();
            if (!m_bSetting)
                m_bModify = true;
            notify(hWnd, EN_UPDATE);
            notify(hWnd, EN_CHANGE);
        });
    }

    void applyStyle(WindowData& wd)
    {
        if (!m_edit)
            return;
        DWORD s = wd.dwStyle;
        Qt::Alignment a = (s & ES_RIGHT) ? Qt::AlignRight : (s & ES_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft;
        m_edit->setAlignment(a | Qt::AlignVCenter);
        m_edit->setReadOnly(s & ES_READONLY);
        m_edit->setEchoMode((s & ES_PASSWORD) ? QLineEdit::Password : QLineEdit::Normal);
    }

    static void notify(HWND hWnd, int nCode)
    {
        HWND hParent = ::GetParent(hWnd);
        if (hParent)
            ::SendMessage(hParent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(::GetDlgCtrlID(hWnd)), static_cast<WORD>(nCode)),
                          reinterpret_cast<LPARAM>(hWnd));
    }

    // Room for the text in bytes of the system code page.
    bool fits(const QString& text) const
    {
        CString s(text.toUtf8().toStdString());
        return s.GetCodePageLength() <= m_nLimit;
    }

    void insertText(HWND hWnd, const QString& s)
    {
        if (!m_edit || m_edit->isReadOnly())
            return;
        QString next = m_edit->text();
        int start = m_edit->hasSelectedText() ? m_edit->selectionStart() : m_edit->cursorPosition();
        int len = m_edit->hasSelectedText() ? static_cast<int>(m_edit->selectedText().size()) : 0;
        next.replace(start, len, s);
        if (!fits(next)) {
            notify(hWnd, EN_MAXTEXT);
            MessageBeep(0);
            return;
        }
        m_bModify = true;
        m_edit->insert(s);
    }

    void applyColours(WindowData& wd)
    {
        HWND hParent = ::GetParent(wd.hWnd);
        if (!m_edit || !hParent)
            return;
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        bool bStatic = (wd.dwStyle & (ES_READONLY | WS_DISABLED)) != 0;
        auto hbr = reinterpret_cast<HBRUSH>(::SendMessage(hParent, bStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                          reinterpret_cast<WPARAM>(mem.m_hDC),
                                                          reinterpret_cast<LPARAM>(wd.hWnd)));
        QPalette pal = m_edit->palette();
        pal.setColor(QPalette::Text, AfxColor(mem.GetTextColor()));
        auto brush = AfxGdiLookup(hbr);
        if (!brush || AfxIsNullBrush(brush.get()))
            pal.setColor(QPalette::Base, Qt::transparent);
        else
            pal.setColor(QPalette::Base, AfxColor(brush->color));
        m_edit->setPalette(pal);
    }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case WM_PAINT: {
            applyColours(wd);
            PAINTSTRUCT ps;
            BeginPaint(hWnd, &ps);
            EndPaint(hWnd, &ps);
            return 0;
        }
        case WM_ERASEBKGND:
            return 1;
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        case WM_SETTEXT: {
            QString text = QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : "");
            wd.strText = lParam ? reinterpret_cast<const char*>(lParam) : "";
            m_bSetting = true;
            if (m_edit)
                m_edit->setText(text);
            m_bSetting = false;
            m_bModify = false;
            return TRUE;
        }
        case WM_SETFONT:
            if (m_edit)
                if (auto f = AfxGdiLookup(reinterpret_cast<HGDIOBJ>(wParam)))
                    m_edit->setFont(AfxFontFromLogFont(f->lf));
            return AfxBaseDefProc(wd, message, wParam, lParam);
        case WM_SETFOCUS:
            if (m_edit)
                m_edit->setFocus(Qt::OtherFocusReason);
            notify(hWnd, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (m_edit)
                m_edit->deselect();
            notify(hWnd, EN_KILLFOCUS);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            ::SetFocus(hWnd);
            AfxForwardInnerEvent();
            return 0;
        case WM_LBUTTONUP:
        case WM_MOUSEMOVE:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
            AfxForwardInnerEvent();
            return 0;
        case WM_KEYDOWN:
            if (AfxIsEditingKey(static_cast<UINT>(wParam)))
                AfxForwardKeyToWidget(m_edit, static_cast<UINT>(wParam), true);
            if (wParam == VK_DELETE)
                m_bModify = true;
            return 0;
        case WM_CHAR:
            return onChar(wd, static_cast<UINT>(wParam));
        case EM_LIMITTEXT:
            m_nLimit = wParam ? static_cast<int>(wParam) : 0x7FFFFFFE;
            return 0;
        case EM_GETLIMITTEXT:
            return m_nLimit;
        case EM_GETMODIFY:
            return m_bModify;
        case EM_SETMODIFY:
            m_bModify = wParam != 0;
            return 0;
        case EM_SETSEL:
            if (m_edit) {
                int len = static_cast<int>(m_edit->text().size());
                int start = static_cast<int>(static_cast<LONG>(wParam));
                int end = static_cast<int>(static_cast<LONG>(lParam));
                if (start < 0) {
                    m_edit->deselect();
                } else {
                    if (end < 0 || end > len)
                        end = len;
                    start = std::min(start, len);
                    m_edit->setSelection(start, end - start);
                }
            }
            return 0;
        case EM_GETSEL:
            if (m_edit) {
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
            insertText(hWnd, QApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0));
            return 0;
        case WM_CLEAR:
            if (m_edit && !m_edit->isReadOnly())
                m_edit->del();
            return 0;
        case WM_ENABLE:
            if (m_edit)
                m_edit->setEnabled(wParam != 0);
            return AfxBaseDefProc(wd, message, wParam, lParam);
        default:
            return AfxBaseDefProc(wd, message, wParam, lParam);
        }
    }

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
    WndClassInfo info;
    info.factory = [] { return std::make_unique<EditProc>(); };
    info.nClassStyle = CS_DBLCLKS;
    info.hCursor = AfxLoadStandardCursor(IDC_IBEAM);
    AfxRegisterClassInfo("EDIT", info);
}

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("EDIT", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll)
{
    (void)bNoScroll;
    SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), nEndChar);
}

void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    DWORD sel = GetSel();
    nStartChar = LOWORD(sel);
    nEndChar = HIWORD(sel);
}

void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo)
{
    SendMessage(EM_REPLACESEL, static_cast<WPARAM>(bCanUndo), reinterpret_cast<LPARAM>(lpszNewText));
}

BOOL CEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
