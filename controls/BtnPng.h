#pragma once
// Push button drawn wholly from PNG images with alpha: its transparent parts
// show whatever the page beneath shows at the time it is drawn. Fourteen
// looks (unchecked and checked, each normal, hover and pressed; the same six
// of an optional Chinese set shown while the interface is Chinese; disabled
// unchecked and checked). Keeps its own checked state, passes its hover look
// to two partner buttons, carries one integer for the page and can report
// mouse moves.

#include "platform/gui/Controls.h"

#include <array>
#include <memory>

namespace Gdiplus {
class Bitmap;
}

// One GDI+ bitmap, owned; empty (NULL) when none is held.
class CPngBitmapHolder {
public:
    CPngBitmapHolder();
    virtual ~CPngBitmapHolder();
    CPngBitmapHolder(const CPngBitmapHolder&) = delete;
    CPngBitmapHolder& operator=(const CPngBitmapHolder&) = delete;
    void Empty();
    Gdiplus::Bitmap* GetBitmap() const { return m_pBitmap.get(); }

protected:
    std::unique_ptr<Gdiplus::Bitmap> m_pBitmap;
};

// A bitmap loaded from a resource of the program's own module.
class CPngResourceBitmap : public CPngBitmapHolder {
public:
    // FALSE, and the holder left empty, when the resource is missing, empty
    // or no image. hInst NULL: the program's own module (the only one).
    bool Load(UINT nId, LPCTSTR pType, HINSTANCE hInst = nullptr);
    // Rotation and flip are applied to a bitmap once, before its first use.
    bool m_bPrepared = false;
};

class CBtnPng : public CButton {
public:
    // The looks, numbered as the button's state table has them.
    enum Slot {
        SLOT_NORMAL = 1, SLOT_HOVER, SLOT_DOWN, SLOT_CHECKED_NORMAL, SLOT_CHECKED_HOVER, SLOT_CHECKED_DOWN,
        SLOT_ZH_NORMAL, SLOT_ZH_HOVER, SLOT_ZH_DOWN, SLOT_ZH_CHECKED_NORMAL, SLOT_ZH_CHECKED_HOVER,
        SLOT_ZH_CHECKED_DOWN, SLOT_DISABLED, SLOT_CHECKED_DISABLED, SLOT_COUNT = 14
    };

    CBtnPng();
    ~CBtnPng() override;

    // The unchecked images; the window takes the normal image's size.
    void SetPngImages(UINT nNormal, UINT nHover, UINT nDown);
    void SetCheckedPngImages(UINT nNormal, UINT nHover, UINT nDown);
    // The disabled images; the window takes the first one's size.
    void SetDisabledPngImages(UINT nDisabled, UINT nCheckedDisabled);
    // Shown instead of the first six while g_nLanguage is 1.
    void SetChinesePngImages(UINT nNormal, UINT nHover, UINT nDown, UINT nCheckedNormal, UINT nCheckedHover,
                             UINT nCheckedDown);
    // Gdiplus::RotateFlipType applied to each image before its first use.
    void SetRotateFlip(int nRotateFlip) { m_nRotateFlip = nRotateFlip; }
    // Repaints the whole button (a language change).
    void Redraw();
    void EnableMoveNotify(BOOL bEnable) { m_bMoveNotify = bEnable; }
    // A change repaints and, when it unchecks, clears the partners' hover look.
    void SetCheck(BOOL bCheck);
    BOOL GetCheck() const { return m_bChecked; }
    void SetUserData(int n) { m_nUserData = n; }
    int GetUserData() const { return m_nUserData; }
    // Buttons that show this one's hover look while it is unchecked.
    void SetPartners(CBtnPng* p1, CBtnPng* p2);
    // SW_HIDE forgets the partners for good.
    virtual BOOL ShowWindow(int nCmdShow);
    // Draws the current look onto pDC (normal when none was drawn yet).
    void RenderStates(CDC* pDC);

    // The look the last drawing showed, for tests and pages.
    int GetShownSlot() const { return m_nCurSlot; }
    BOOL GetHoverLook() const { return m_bHover; }
    int GetKind() const { return m_nKind; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
    void PreSubclassWindow() override;

    void SetHoverLook(BOOL b);
    void SetPartnersHover(BOOL b);
    void LoadSlot(int nSlot, UINT nId);
    void FitToImage(int nSlot);
    void PrepareImages();
    int SlotFor(UINT nItemState) const;
    Gdiplus::Bitmap* ImageFor(int nSlot) const;
    void DrawSlot(HDC hDC, int nSlot);

    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseHover(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    std::array<std::unique_ptr<CPngResourceBitmap>, SLOT_COUNT> m_img;  // by slot - 1
    BOOL m_bHover = FALSE;
    BOOL m_bPressed = FALSE;
    BOOL m_bChecked = FALSE;
    int m_nKind = 0;
    HCURSOR m_hCursor = nullptr;
    BOOL m_bHandCursor = TRUE;
    BOOL m_bHasZhImages = FALSE;
    int m_nCurSlot = 0;
    int m_nWidth = 0, m_nHeight = 0;
    int m_nRotateFlip = 0;
    BOOL m_bMoveNotify = FALSE;
    CPoint m_ptLast{-1, -1};
    int m_nUserData = -1;
    CBtnPng* m_pPartner1 = nullptr;
    CBtnPng* m_pPartner2 = nullptr;
};
