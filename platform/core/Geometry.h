/*
 * Supplies Windows-style POINT, SIZE and RECT structs, free functions over them, and the CPoint,
 * CSize and CRect value classes that derive from those structs, so each class object passes
 * wherever the struct or its pointer is expected. CPoint and CSize arithmetic returns new values.
 * Most CRect members forward to the free rectangle functions with this as the destination. CPoint
 * declares operators that return CSize and CRect before those classes exist, so their bodies are
 * defined after each class is complete.
 */
#pragma once
// Points, sizes and rectangles with the Windows structs and the MFC value
// classes over them. A rectangle includes left/top and excludes right/bottom.

#include "platform/core/WinTypes.h"

struct POINT {
    LONG x;
    LONG y;
};
struct SIZE {
    LONG cx;
    LONG cy;
};
struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

BOOL SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom);
BOOL SetRectEmpty(LPRECT lprc);
BOOL IsRectEmpty(const RECT* lprc);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
BOOL PtInRect(const RECT* lprc, POINT pt);
BOOL OffsetRect(LPRECT lprc, int dx, int dy);
BOOL InflateRect(LPRECT lprc, int dx, int dy);
// Empty (all zero) and FALSE when the two do not overlap.
BOOL IntersectRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
// Empty sources are ignored; all zero and FALSE when both are empty.
BOOL UnionRect(LPRECT lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);

// These forward declarations let CPoint name CSize and CRect as return types before either class
// is defined.
class CSize;
class CRect;

class CPoint : public POINT {
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int initX, int initY) : POINT{initX, initY} {}
    CPoint(POINT initPt) : POINT(initPt) {}
    // A size converts implicitly to a point, with cx going to x and cy to y.
    CPoint(SIZE initSize) : POINT{initSize.cx, initSize.cy} {}
    // x in the signed low word, y in the signed high word (mouse lParam).
    explicit CPoint(LPARAM dwPoint)
        : POINT{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(dwPoint))),
                static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(dwPoint)))} {}

    void Offset(int xOffset, int yOffset) { x += xOffset; y += yOffset; }
    // The POINT and SIZE overloads pass their two members on to the int form.
    void Offset(POINT point) { Offset(point.x, point.y); }
    void Offset(SIZE size) { Offset(size.cx, size.cy); }

    bool operator==(POINT point) const { return x == point.x && y == point.y; }
    bool operator!=(POINT point) const { return !(*this == point); }
    void operator+=(SIZE size) { Offset(size); }
    // Subtraction negates the size and offsets, so (5,5) -= SIZE{2,3} gives (3,2).
    void operator-=(SIZE size) { Offset(-size.cx, -size.cy); }
    void operator+=(POINT point) { Offset(point); }
    void operator-=(POINT point) { Offset(-point.x, -point.y); }

    CPoint operator+(SIZE size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(SIZE size) const { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const { return CPoint(-x, -y); }
    CPoint operator+(POINT point) const { return CPoint(x + point.x, y + point.y); }
    // The difference of two points is a size: (7,9) - (2,4) gives CSize(5,5).
    inline CSize operator-(POINT point) const;
    // Adding a point to a rectangle returns a copy of the rectangle shifted by the point. The
    // rectangle itself is unchanged.
    inline CRect operator+(const RECT* lpRect) const;
    inline CRect operator-(const RECT* lpRect) const;
};

class CSize : public SIZE {
public:
    CSize() : SIZE{0, 0} {}
    CSize(int initCX, int initCY) : SIZE{initCX, initCY} {}
    CSize(SIZE initSize) : SIZE(initSize) {}
    CSize(POINT initPt) : SIZE{initPt.x, initPt.y} {}

    bool operator==(SIZE size) const { return cx == size.cx && cy == size.cy; }
    bool operator!=(SIZE size) const { return !(*this == size); }
    void operator+=(SIZE size) { cx += size.cx; cy += size.cy; }
    void operator-=(SIZE size) { cx -= size.cx; cy -= size.cy; }
    void SetSize(int CX, int CY) { cx = CX; cy = CY; }

    CSize operator+(SIZE size) const { return CSize(cx + size.cx, cy + size.cy); }
    CSize operator-(SIZE size) const { return CSize(cx - size.cx, cy - size.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
    // A size plus a point gives a point, so the sum keeps the point's meaning.
    CPoint operator+(POINT point) const { return CPoint(cx + point.x, cy + point.y); }
    CPoint operator-(POINT point) const { return CPoint(cx - point.x, cy - point.y); }
};

// This is defined here because CSize must be complete before a CSize can be returned by value.
inline CSize CPoint::operator-(POINT point) const { return CSize(x - point.x, y - point.y); }

class CRect : public RECT {
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& srcRect) : RECT(srcRect) {}
    // The pointer is dereferenced, so it must not be null.
    CRect(const RECT* lpSrcRect) : RECT(*lpSrcRect) {}
    // The corner plus the size gives right and bottom, so (10,20) with (30,40) gives
    // {10,20,40,60}.
    CRect(POINT point, SIZE size) : RECT{point.x, point.y, point.x + size.cx, point.y + size.cy} {}
    CRect(POINT topLeft, POINT bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Width and Height are plain differences, so they are negative when right < left or bottom <
    // top. {10,20,40,60} gives 30 by 40.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // Views of the corners as points, as MFC gives them (writable).
    CPoint& TopLeft() { return reinterpret_cast<CPoint*>(this)[0]; }
    // Slot 1 of the two-point view covers right and bottom, because the struct lays out left, top,
    // right, bottom in that order.
    CPoint& BottomRight() { return reinterpret_cast<CPoint*>(this)[1]; }
    const CPoint& TopLeft() const { return reinterpret_cast<const CPoint*>(this)[0]; }
    const CPoint& BottomRight() const { return reinterpret_cast<const CPoint*>(this)[1]; }
    // Integer division truncates, so the centre of {0,0,5,5} is (2,2).
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    // These conversions let a CRect be passed directly to the free functions that take LPRECT or
    // LPCRECT.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // This is TRUE only when all four coordinates are 0. A zero-area rectangle elsewhere, such as
    // {5,5,5,5}, is not null.
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const { return ::PtInRect(this, point); }

    void SetRect(int x1, int y1, int x2, int y2) { ::SetRect(this, x1, y1, x2, y2); }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    BOOL EqualRect(const RECT* lpRect) const { return ::EqualRect(this, lpRect); }

    void InflateRect(int x, int y) { ::InflateRect(this, x, y); }
    void InflateRect(SIZE size) { InflateRect(size.cx, size.cy); }
    // Each member of lpRect is an amount for its own side. Inflating {10,10,20,20} by {1,2,3,4}
    // gives {9,8,23,24}.
    void InflateRect(const RECT* lpRect)
    {
        left -= lpRect->left; top -= lpRect->top; right += lpRect->right; bottom += lpRect->bottom;
    }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Deflating by x and y is inflating by -x and -y.
    void DeflateRect(int x, int y) { ::InflateRect(this, -x, -y); }
    void DeflateRect(SIZE size) { DeflateRect(size.cx, size.cy); }
    void DeflateRect(const RECT* lpRect)
    {
        // This mirrors the per-side inflate: {9,8,23,24} deflated by {1,2,3,4} gives back
        // {10,10,20,20}.
        left += lpRect->left; top += lpRect->top; right -= lpRect->right; bottom -= lpRect->bottom;
    }
    void DeflateRect(int l, int t, int r, int b) { left += l; top += t; right -= r; bottom -= b; }

    void OffsetRect(int x, int y) { ::OffsetRect(this, x, y); }
    void OffsetRect(POINT point) { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) { OffsetRect(size.cx, size.cy); }
    // Bottom is set first because Height() reads the old top. {0,10,5,30}.MoveToY(100) keeps the
    // height of 20 and gives top 100 and bottom 120.
    void MoveToY(int y) { bottom = Height() + y; top = y; }
    // Right is set before left for the same reason, so Width() still sees the old left.
    void MoveToX(int x) { right = Width() + x; left = x; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    void MoveToXY(POINT point) { MoveToXY(point.x, point.y); }
    void NormalizeRect();

    BOOL IntersectRect(const RECT* lpRect1, const RECT* lpRect2) { return ::IntersectRect(this, lpRect1, lpRect2); }
    BOOL UnionRect(const RECT* lpRect1, const RECT* lpRect2) { return ::UnionRect(this, lpRect1, lpRect2); }

    // Assignment goes through the RECT base, so all four members are copied.
    CRect& operator=(const RECT& srcRect) { static_cast<RECT&>(*this) = srcRect; return *this; }
    // EqualRect's BOOL result is turned into bool.
    bool operator==(const RECT& rect) const { return ::EqualRect(this, &rect) != FALSE; }
    bool operator!=(const RECT& rect) const { return !(*this == rect); }
    void operator+=(POINT point) { OffsetRect(point); }
    void operator+=(SIZE size) { OffsetRect(size); }
    // Adding a RECT pointer inflates each side and subtracting one deflates each side, while
    // adding a POINT or SIZE moves the rectangle.
    void operator+=(const RECT* lpRect) { InflateRect(lpRect); }
    void operator-=(POINT point) { OffsetRect(-point.x, -point.y); }
    void operator-=(SIZE size) { OffsetRect(-size.cx, -size.cy); }
    void operator-=(const RECT* lpRect) { DeflateRect(lpRect); }
    // This rectangle is both destination and first source. It becomes all zero when the two do not
    // overlap.
    void operator&=(const RECT& rect) { ::IntersectRect(this, this, &rect); }
    // Union ignores an empty operand, so an empty rectangle takes the other one's value.
    void operator|=(const RECT& rect) { ::UnionRect(this, this, &rect); }

    // The binary operators change a copy and return it, leaving *this unchanged.
    CRect operator+(POINT pt) const { CRect r(*this); r.OffsetRect(pt); return r; }
    CRect operator-(POINT pt) const { CRect r(*this); r.OffsetRect(-pt.x, -pt.y); return r; }
    CRect operator+(SIZE size) const { CRect r(*this); r.OffsetRect(size); return r; }
    CRect operator-(SIZE size) const { CRect r(*this); r.OffsetRect(-size.cx, -size.cy); return r; }
    CRect operator+(const RECT* lpRect) const { CRect r(*this); r.InflateRect(lpRect); return r; }
    CRect operator-(const RECT* lpRect) const { CRect r(*this); r.DeflateRect(lpRect); return r; }
    // The result starts empty and stays all zero when the rectangles do not overlap.
    CRect operator&(const RECT& rect2) const { CRect r; ::IntersectRect(&r, this, &rect2); return r; }
    CRect operator|(const RECT& rect2) const { CRect r; ::UnionRect(&r, this, &rect2); return r; }
};

// The rectangle is copied and then moved by this point: (3,4) + {0,0,10,10} gives {3,4,13,14}.
inline CRect CPoint::operator+(const RECT* lpRect) const { CRect r(lpRect); r.OffsetRect(x, y); return r; }
inline CRect CPoint::operator-(const RECT* lpRect) const { CRect r(lpRect); r.OffsetRect(-x, -y); return r; }
