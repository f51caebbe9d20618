#pragma once
// The concrete owner-drawn tab control: flat or framed tabs in a fixed
// colour scheme, a highlighted selected tab, vertical gradients, the tab's
// icon and a tab font of its own. The look is shared by every instance.

#include "controls/BaseTabCtrl.h"

constexpr DWORD TAB_LOOK_FLAT = 0x01;
constexpr DWORD TAB_LOOK_COLOR = 0x02;
constexpr DWORD TAB_LOOK_SELECTION = 0x04;
constexpr DWORD TAB_LOOK_GRADIENT = 0x08;
constexpr DWORD TAB_LOOK_BACKTABS = 0x10;

// Look flags of every CEnTabCtrl; set only by CEnTabCtrl::SetLook.
extern DWORD g_dwTabLook;

class CEnTabCtrl : public CBaseTabCtrl {
public:
    CEnTabCtrl();
    ~CEnTabCtrl() override;

    static void SetLook(BOOL bEnable, DWORD dwLook);
    static COLORREF Darker(COLORREF cr, float fFactor);
    static COLORREF Lighter(COLORREF cr, float fFactor);
    static CSize FitTextToWidth(CString& sText, CDC* pDC, int nWidth);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void DrawMainBorder(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void DrawItemBorder(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    COLORREF GetTabColor(BOOL bSelected) override;
    COLORREF GetTabTextColor(BOOL bSelected) override;

    int m_nDrawingItem = 3;

protected:
    void PreSubclassWindow() override;

    CFont m_font;
};
