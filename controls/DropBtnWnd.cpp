#include "controls/DropBtnWnd.h"

#include "controls/ControlMessages.h"

namespace {

constexpr LPCTSTR DROP_WND_CLASS = "NerioDropBtnWnd";

} // namespace

BEGIN_MESSAGE_MAP(CDropBtnWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_SETFOCUS()
    ON_LBN_SELCHANGE(IDC_DROPBTN_LIST, OnListSelect)
END_MESSAGE_MAP()

CDropBtnWnd::~CDropBtnWnd()
{
    if (m_hWnd)
        DestroyWindow();
    delete m_pList;
}

BOOL CDropBtnWnd::Create(CWnd* pOwner, UINT)
{
    static bool bRegistered = false;
    if (!bRegistered)
        bRegistered = AfxRegisterClass(DROP_WND_CLASS, CS_SAVEBITS, nullptr, nullptr) != FALSE;
    // Created hidden: the button shows it at each opening (shown at once,
    // its first click would only close it again).
    if (!CreateEx(WS_EX_TOPMOST, DROP_WND_CLASS, "", WS_POPUP | WS_CHILD, 0, 0, 0, 0,
                  pOwner ? pOwner->GetSafeHwnd() : nullptr, nullptr))
        return FALSE;
    m_pList = new CDropBtnList;
    const DWORD dwListStyle = LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL |
                              WS_CHILD | WS_VISIBLE;
    if (!m_pList->Create(dwListStyle, CRect(0, 0, 0, 0), this, IDC_DROPBTN_LIST))
        return FALSE;
    m_pOwner = pOwner;
    return TRUE;
}

void CDropBtnWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_pList && m_pList->m_hWnd) {
        CRect rc;
        GetClientRect(&rc);
        m_pList->MoveWindow(&rc, TRUE);
    }
}

void CDropBtnWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    m_bShown = bShow;
    // A hidden list must not keep the focus: it goes back to the button, as
    // Windows' reactivated owner gives it back to its focused control (the
    // window layer gives it to the owning top-level window itself).
    if (!bShow && m_pList && CWnd::GetFocus() == m_pList && m_pOwner)
        m_pOwner->SetFocus();
    CWnd::OnShowWindow(bShow, nStatus);
}

void CDropBtnWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    // The pop-up itself never keeps the focus (the window layer hands it
    // the focus when it appears): it goes back where it came from, and the
    // list takes it when the button gives it.
    if (pOldWnd && pOldWnd != this && ::IsWindow(pOldWnd->m_hWnd))
        pOldWnd->SetFocus();
    else if (m_pOwner)
        m_pOwner->SetFocus();
}

void CDropBtnWnd::OnListSelect()
{
    if (!m_bShown)
        return;
    // Header or not is decided by the item the user chose, not by whichever
    // item happened to be painted last.
    int nSel = m_pList->GetCurSel();
    const DropBtnItem* pChosen = m_pList->GetItemRecord(nSel);
    if (pChosen && pChosen->bHeader)
        return;
    ShowWindow(SW_HIDE);
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rc;
    GetWindowRect(&rc);
    if (rc.PtInRect(pt)) {
        if (m_pOwner)
            m_pOwner->SendMessage(UM_DROPLIST_SELCHANGE, static_cast<WPARAM>(nSel), 0);
    } else {
        m_pList->CListBox::SetCurSel(m_pList->GetLastSel());
    }
}
