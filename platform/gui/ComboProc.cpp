// The combo box class over a QComboBox (drop-down list or drop-down with
// an edit). Programmatic selection is silent; the user's choice sends
// CBN_SELCHANGE.

#include "platform/gui/Controls.h"

#include "platform/gui/ControlProc.h"
#include "platform/gui/DcImpl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

QString qs(LPARAM lParam)
{
    return QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : "");
}

// Index of the first item after nStartAfter (wrapping) that starts with the
// text, ignoring case; -1 when none.
int findPrefix(const QStringList& items, int nStartAfter, const QString& prefix)
{
    int n = static_cast<int>(items.size());
    for (int k = 1; k <= n; ++k) {
        int i = (nStartAfter + k + n) % n;
        if (nStartAfter < -1)
            i = k - 1;
        if (items[i].startsWith(prefix, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

class ComboProc : public InnerWidgetProc {
public:
    QPointer<QComboBox> m_combo;
    int m_nItemHeight = 16;

    void OnCreated(WindowData& wd) override
    {
        m_combo = new QComboBox(wd.Widget());
        DWORD kind = wd.dwStyle & 3;
        m_combo->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
        m_combo->setInsertPolicy(QComboBox::NoInsert);
        Host(wd, m_combo, Qt::AlignTop);
        HWND hWnd = wd.hWnd;
        // A step through the items, by the list or by a key, comes as the
        // combo's activated signal.
        QObject::connect(m_combo, qOverload<int>(&QComboBox::activated), [hWnd](int) {
            AfxNotifyParent(hWnd, CBN_SELCHANGE);
            AfxNotifyParent(hWnd, CBN_SELENDOK);
        });
        if (QLineEdit* edit = m_combo->lineEdit()) {
            FilterInput(wd, edit);
            QObject::connect(edit, &QLineEdit::textEdited, [hWnd](const QString&) {
                AfxNotifyParent(hWnd, CBN_EDITUPDATE);
                AfxNotifyParent(hWnd, CBN_EDITCHANGE);
            });
        }
    }

    // Up and down step through the items; the other editing keys go to the
    // edit field when there is one.
    QWidget* KeyWidget(UINT vk) override
    {
        if (!m_combo || !m_combo->lineEdit() || vk == VK_UP || vk == VK_DOWN)
            return m_combo;
        return m_combo->lineEdit();
    }

    QStringList items() const
    {
        QStringList l;
        for (int i = 0; m_combo && i < m_combo->count(); ++i)
            l << m_combo->itemText(i);
        return l;
    }

    bool valid(WPARAM index) const { return m_combo && static_cast<int>(index) >= 0 && static_cast<int>(index) < m_combo->count(); }

    void setSilently(int index)
    {
        QSignalBlocker block(m_combo);
        m_combo->setCurrentIndex(index);
    }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        HWND hWnd = wd.hWnd;
        if (!m_combo)
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        switch (message) {
        case CB_ADDSTRING: {
            QString s = qs(lParam);
            int at = m_combo->count();
            if (wd.dwStyle & CBS_SORT) {
                at = 0;
                while (at < m_combo->count() && QString::compare(m_combo->itemText(at), s, Qt::CaseInsensitive) <= 0)
                    ++at;
            }
            QSignalBlocker block(m_combo);
            m_combo->insertItem(at, s);
            if (m_combo->count() == 1)
                m_combo->setCurrentIndex(-1);
            return at;
        }
        case CB_INSERTSTRING: {
            int at = static_cast<int>(static_cast<LONG>(wParam));
            if (at < 0 || at > m_combo->count())
                at = m_combo->count();
            QSignalBlocker block(m_combo);
            int cur = m_combo->currentIndex();
            m_combo->insertItem(at, qs(lParam));
            m_combo->setCurrentIndex(cur >= at ? cur + 1 : cur);
            return at;
        }
        case CB_DELETESTRING:
            if (!valid(wParam))
                return CB_ERR;
            {
                QSignalBlocker block(m_combo);
                m_combo->removeItem(static_cast<int>(wParam));
            }
            return m_combo->count();
        case CB_RESETCONTENT: {
            QSignalBlocker block(m_combo);
            m_combo->clear();
            return 0;
        }
        case CB_GETCOUNT:
            return m_combo->count();
        case CB_GETCURSEL:
            return m_combo->currentIndex();
        case CB_SETCURSEL:
            if (static_cast<int>(wParam) == -1 || !valid(wParam)) {
                setSilently(-1);
                if (m_combo->lineEdit())
                    m_combo->lineEdit()->clear();
                return CB_ERR;
            }
            setSilently(static_cast<int>(wParam));
            return static_cast<LRESULT>(wParam);
        case CB_FINDSTRING:
            return findPrefix(items(), static_cast<int>(static_cast<LONG>(wParam)), qs(lParam));
        case CB_SELECTSTRING: {
            int i = findPrefix(items(), static_cast<int>(static_cast<LONG>(wParam)), qs(lParam));
            if (i >= 0)
                setSilently(i);
            return i;
        }
        case CB_GETLBTEXT:
            if (!valid(wParam))
                return CB_ERR;
            return AfxCopyText(CString(m_combo->itemText(static_cast<int>(wParam)).toUtf8().toStdString()),
                               reinterpret_cast<LPTSTR>(lParam));
        case CB_GETLBTEXTLEN:
            return valid(wParam) ? m_combo->itemText(static_cast<int>(wParam)).toUtf8().size() : CB_ERR;
        case CB_GETITEMDATA:
            return valid(wParam) ? static_cast<LRESULT>(m_combo->itemData(static_cast<int>(wParam)).toULongLong()) : CB_ERR;
        case CB_SETITEMDATA:
            if (!valid(wParam))
                return CB_ERR;
            m_combo->setItemData(static_cast<int>(wParam), QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
            return 0;
        case CB_SETITEMHEIGHT:
            m_nItemHeight = static_cast<int>(lParam);
            return 0;
        case CB_GETITEMHEIGHT:
            return m_nItemHeight;
        case CB_SETDROPPEDWIDTH:
            m_combo->view()->setMinimumWidth(static_cast<int>(wParam));
            return static_cast<LRESULT>(wParam);
        case CB_SETHORIZONTALEXTENT:
            return 0;
        case CB_SETEDITSEL:
            if (QLineEdit* e = m_combo->lineEdit()) {
                int start = static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)));
                int end = static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam)));
                if (start < 0)
                    e->deselect();
                else
                    e->setSelection(start, (end < 0 ? static_cast<int>(e->text().size()) : end) - start);
                return TRUE;
            }
            return CB_ERR;
        case CB_LIMITTEXT:
            if (QLineEdit* e = m_combo->lineEdit())
                e->setMaxLength(wParam ? static_cast<int>(wParam) : 32767);
            return TRUE;
        case CB_SHOWDROPDOWN:
            if (wParam)
                m_combo->showPopup();
            else
                m_combo->hidePopup();
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return m_combo->view()->isVisible();
        case WM_SETTEXT:
            wd.strText = lParam ? reinterpret_cast<const char*>(lParam) : "";
            if (QLineEdit* e = m_combo->lineEdit())
                e->setText(qs(lParam));
            return TRUE;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            wd.strText = m_combo->currentText().toUtf8().toStdString();
            return AfxBaseDefProc(wd, message, wParam, lParam);
        case WM_SETFOCUS:
            InnerWidgetProc::Proc(wd, message, wParam, lParam);
            AfxNotifyParent(hWnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            AfxNotifyParent(hWnd, CBN_KILLFOCUS);
            return 0;
        case WM_CHAR:
            if (QLineEdit* e = m_combo->lineEdit()) {
                if (wParam == VK_BACK)
                    e->backspace();
                else if (wParam >= 32)
                    e->insert(QString(QChar(static_cast<char16_t>(wParam))));
            }
            return 0;
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_WANTARROWS;
        default:
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        }
    }
};

} // namespace

void AfxRegisterComboBoxClass()
{
    AfxRegisterClassProc<ComboProc>("COMBOBOX", CS_DBLCLKS);
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("COMBOBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    AfxGetItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return AfxReflectOwnerDraw(this, message, lParam) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
