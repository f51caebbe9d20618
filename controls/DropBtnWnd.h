#pragma once
// The borderless top-most pop-up of a drop-down button, filled by its list.
// A click on an item hides it and sends UM_DROPLIST_SELCHANGE (wParam the
// index) to the owner; losing the focus hides it without a report.

#include "controls/DropBtnList.h"

class CDropBtnWnd : public CWnd {
public:
    CDropBtnWnd() = default;
    ~CDropBtnWnd() override;

    BOOL Create(CWnd* pOwner, UINT nId);
    BOOL IsShown() const { return m_bShown; }

    CWnd* m_pOwner = nullptr;
    BOOL m_bShown = FALSE;
    CDropBtnList* m_pList = nullptr;

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnListSelect();
    DECLARE_MESSAGE_MAP()
};
