// The combo box class over a QComboBox (drop-down list or drop-down with
// an edit). Programmatic selection is silent; the user's choice sends
// CBN_SELCHANGE. As on Windows, the edit field of a drop-down is a window
// of its own (an edit, id 1001) that holds the focus and may be subclassed,
// and a drop-down's window is only as tall as its selection field: the
// rectangle it is given reaches down over its list, which shows below it.

#include "platform/gui/Controls.h"

#include "platform/gui/ControlProc.h"
#include "platform/gui/DcImpl.h"
#include "platform/gui/SysInfo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <optional>

IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_OWNERDRAW_REFLECT(CComboBox)

namespace {

QString qs(LPARAM lParam)
{
    return QString::fromUtf8(lParam ? reinterpret_cast<const char*>(lParam) : "");
}

// The first item after nStartAfter that starts with the text, ignoring case.
int findPrefix(const QStringList& items, int nStartAfter, const QString& prefix)
{
    return AfxFindItemAfter(static_cast<int>(items.size()), nStartAfter,
                            [&](int i) { return items[i].startsWith(prefix, Qt::CaseInsensitive); });
}

// A selection field's frame around the item height, as Windows draws it.
constexpr int FIELD_FRAME = 6;

class ComboProc : public InnerWidgetProc {
public:
    QPointer<QComboBox> m_combo;
    HWND m_hEdit = nullptr;     // the edit field window of a drop-down with one
    int m_nItemHeight = 16;
    int m_nFieldHeight = 0;     // the window's height on screen (drop-downs)
    bool m_bSettingText = false;

    void OnCreated(WindowData& wd) override
    {
        m_combo = new QComboBox(wd.Widget());
        const DWORD kind = wd.dwStyle & 3;
        m_combo->setInsertPolicy(QComboBox::NoInsert);
        Host(wd, m_combo, Qt::AlignTop);
        m_nFieldHeight = m_combo->sizeHint().height();
        HWND hWnd = wd.hWnd;
        // A step through the items, by the list or by a key, comes as the
        // combo's activated signal; the edit field shows the item.
        QObject::connect(m_combo, qOverload<int>(&QComboBox::activated), [this, hWnd](int index) {
            if (m_hEdit && m_combo)
                setEditText(m_combo->itemText(index));
            AfxNotifyParent(hWnd, CBN_SELCHANGE);
            AfxNotifyParent(hWnd, CBN_SELENDOK);
        });
        if (kind == CBS_DROPDOWN || kind == CBS_SIMPLE) {
            const CRect rc = wd.ClientRect();
            m_hEdit = AfxCreateWindow(nullptr, 0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0,
                                      editWidth(rc.Width()), m_nFieldHeight, hWnd, AFX_COMBO_EDIT_ID, nullptr);
        }
    }

    bool IsDropDown(const WindowData& wd) const { return (wd.dwStyle & 3) != CBS_SIMPLE; }

    // WS_VSCROLL asks for a scrolling list, which the drop-down has.
    bool ScrollsItself() const override { return true; }

    int editWidth(int nWindowWidth) const { return std::max(0, nWindowWidth - GetSystemMetrics(SM_CXVSCROLL)); }

    void placeEdit(WindowData& wd)
    {
        if (m_hEdit)
            ::SetWindowPos(m_hEdit, nullptr, 0, 0, editWidth(wd.ClientRect().Width()), m_nFieldHeight,
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void setEditText(const QString& text)
    {
        m_bSettingText = true;
        ::SetWindowText(m_hEdit, text.toUtf8().constData());
        m_bSettingText = false;
    }

    QString editText() const
    {
        char buffer[1024] = {};
        ::GetWindowText(m_hEdit, buffer, sizeof(buffer));
        return QString::fromUtf8(buffer);
    }

    // A new selection shows in the edit field.
    void showSelection()
    {
        if (m_hEdit && m_combo)
            setEditText(m_combo->currentIndex() >= 0 ? m_combo->currentText() : QString());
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

    // The colours the parent gives for a part (WM_CTLCOLOREDIT the selection
    // field, WM_CTLCOLORLISTBOX the list) onto its widget; the default
    // answer keeps the style's look.
    void applyColours(WindowData& wd, UINT nMessage, QWidget* pWidget)
    {
        HWND hParent = ::GetParent(wd.hWnd);
        if (!pWidget || !hParent)
            return;
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        auto hbr = reinterpret_cast<HBRUSH>(
            ::SendMessage(hParent, nMessage, reinterpret_cast<WPARAM>(mem.m_hDC), reinterpret_cast<LPARAM>(wd.hWnd)));
        auto brush = AfxGdiLookup(hbr);
        const bool bDefault =
            hbr == GetSysColorBrush(COLOR_WINDOW) && mem.GetTextColor() == GetSysColor(COLOR_WINDOWTEXT);
        if (bDefault || !brush || AfxIsNullBrush(brush.get()))
            return;
        const QColor back = AfxColor(brush->color);
        const QColor text = AfxColor(mem.GetTextColor());
        // Shades for the frame and the arrow follow the field's colour.
        QPalette pal(back, back);
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
            pal.setColor(role, back);
        for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
            pal.setColor(role, text);
        if (pal != pWidget->palette())
            pWidget->setPalette(pal);
    }

    // Items: adding, reading, finding and selecting them.
    std::optional<LRESULT> itemMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case CB_ADDSTRING: {
            QString s = qs(lParam);
            int at = m_combo->count();
            if (wd.dwStyle & CBS_SORT)
                at = AfxSortedInsertAt(at, [&](int i) { return QString::compare(m_combo->itemText(i), s, Qt::CaseInsensitive) > 0; });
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
                showSelection();
                return CB_ERR;
            }
            setSilently(static_cast<int>(wParam));
            showSelection();
            return static_cast<LRESULT>(wParam);
        case CB_FINDSTRING:
            return findPrefix(items(), static_cast<int>(static_cast<LONG>(wParam)), qs(lParam));
        case CB_SELECTSTRING: {
            int i = findPrefix(items(), static_cast<int>(static_cast<LONG>(wParam)), qs(lParam));
            if (i >= 0) {
                setSilently(i);
                showSelection();
            }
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
        default:
            return std::nullopt;
        }
    }

    // The selection field, the edit field and the drop-down list.
    std::optional<LRESULT> partMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case CB_SETITEMHEIGHT:
            if (static_cast<int>(wParam) != -1) {
                m_nItemHeight = static_cast<int>(lParam);
                return 0;
            }
            // The selection field, and with it the window on screen.
            m_nFieldHeight = static_cast<int>(lParam) + FIELD_FRAME;
            m_combo->setFixedHeight(m_nFieldHeight);
            if (IsDropDown(wd))
                ::SetWindowPos(hWnd, nullptr, 0, 0, wd.ClientRect().Width(), m_nFieldHeight,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            placeEdit(wd);
            return 0;
        case CB_GETITEMHEIGHT:
            return static_cast<int>(wParam) == -1 ? m_nFieldHeight - FIELD_FRAME : m_nItemHeight;
        case CB_SETDROPPEDWIDTH:
            m_combo->view()->setMinimumWidth(static_cast<int>(wParam));
            return static_cast<LRESULT>(wParam);
        case CB_SETHORIZONTALEXTENT:
            return 0;
        case CB_SETEDITSEL:
            if (!m_hEdit)
                return CB_ERR;
            ::SendMessage(m_hEdit, EM_SETSEL,
                          static_cast<WPARAM>(static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam)))),
                          static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam))));
            return TRUE;
        case CB_LIMITTEXT:
            if (m_hEdit)
                ::SendMessage(m_hEdit, EM_LIMITTEXT, wParam, 0);
            return TRUE;
        case CB_SHOWDROPDOWN:
            if (wParam)
                m_combo->showPopup();
            else
                m_combo->hidePopup();
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return m_combo->view()->isVisible();
        default:
            return std::nullopt;
        }
    }

    // Text, focus and keys, which a drop-down with an edit field keeps in the field.
    std::optional<LRESULT> fieldMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case WM_SETTEXT:
            wd.strText = lParam ? reinterpret_cast<const char*>(lParam) : "";
            if (m_hEdit)
                setEditText(qs(lParam));
            return TRUE;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            wd.strText = (m_hEdit ? editText() : m_combo->currentText()).toUtf8().toStdString();
            return AfxBaseDefProc(wd, message, wParam, lParam);
        case WM_SETFOCUS:
            // A drop-down with an edit field keeps the focus in the field.
            if (m_hEdit) {
                ::SetFocus(m_hEdit);
                return 0;
            }
            InnerWidgetProc::Proc(wd, message, wParam, lParam);
            AfxNotifyParent(hWnd, CBN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            if (!m_hEdit)
                AfxNotifyParent(hWnd, CBN_KILLFOCUS);
            return 0;
        case WM_CHAR:
            if (m_hEdit)
                return ::SendMessage(m_hEdit, WM_CHAR, wParam, lParam);
            return 0;
        case WM_COMMAND:
            if (m_hEdit && reinterpret_cast<HWND>(lParam) == m_hEdit) {
                onEditNotice(hWnd, HIWORD(wParam));
                return 0;
            }
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        case WM_GETDLGCODE:
            return DLGC_WANTCHARS | DLGC_WANTARROWS;
        default:
            return std::nullopt;
        }
    }

    // Painting, creation and size.
    std::optional<LRESULT> windowMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case WM_PAINT:
            applyColours(wd, WM_CTLCOLOREDIT, m_combo);
            applyColours(wd, WM_CTLCOLORLISTBOX, m_combo->view());
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        case WM_CREATE: {
            // Windows makes a drop-down as tall as its selection field.
            const LRESULT result = InnerWidgetProc::Proc(wd, message, wParam, lParam);
            if (IsDropDown(wd))
                ::SetWindowPos(hWnd, nullptr, 0, 0, wd.ClientRect().Width(), wd.ClientRect().Height(),
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            return result;
        }
        case WM_WINDOWPOSCHANGING: {
            auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
            if (pos && IsDropDown(wd) && !(pos->flags & SWP_NOSIZE))
                pos->cy = m_nFieldHeight;
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        }
        case WM_SIZE:
            placeEdit(wd);
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        default:
            return std::nullopt;
        }
    }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (!m_combo)
            return InnerWidgetProc::Proc(wd, message, wParam, lParam);
        for (auto family : {&ComboProc::itemMessage, &ComboProc::partMessage, &ComboProc::fieldMessage, &ComboProc::windowMessage})
            if (std::optional<LRESULT> r = (this->*family)(wd, message, wParam, lParam))
                return *r;
        return InnerWidgetProc::Proc(wd, message, wParam, lParam);
    }

    // What the edit field tells its combo, told on as the combo's own.
    void onEditNotice(HWND hWnd, UINT nCode)
    {
        switch (nCode) {
        case EN_SETFOCUS:
            AfxNotifyParent(hWnd, CBN_SETFOCUS);
            break;
        case EN_KILLFOCUS:
            AfxNotifyParent(hWnd, CBN_KILLFOCUS);
            break;
        case EN_UPDATE:
            if (!m_bSettingText)
                AfxNotifyParent(hWnd, CBN_EDITUPDATE);
            break;
        case EN_CHANGE:
            if (!m_bSettingText)
                AfxNotifyParent(hWnd, CBN_EDITCHANGE);
            break;
        default:
            break;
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
