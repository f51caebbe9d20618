// Text with a DC: TextOut, DrawText and the font metrics.

#include "platform/gui/DcImpl.h"

#include <QFontMetrics>
#include <QStringList>

#include <cstring>

namespace {

// A null CDC pointer gives null without a handle lookup. Every caller below treats a null result
// as "no DC" and returns its failure value (FALSE, 0 or an empty size).
DcData* dcOf(const CDC* p)
{
    return p ? AfxDcData(p->m_hDC) : nullptr;
}

// A negative nCount means the text runs to its terminator. The bytes are decoded as UTF-8, so
// nCount counts bytes, not characters. A null pointer gives an empty string whatever the count.
QString textOf(LPCTSTR s, int nCount)
{
    if (!s)
        return QString();
    int n = nCount < 0 ? static_cast<int>(std::strlen(s)) : nCount;
    return QString::fromUtf8(s, n);
}

// GDI's prefix: "&x" underlines x, "&&" is one '&'.
QString stripPrefix(const QString& s, bool bKeep)
{
    // With DT_NOPREFIX the text keeps every '&'. The mnemonic character is only kept as plain
    // text; nothing here underlines it.
    if (bKeep)
        return s;
    QString out;
    for (int i = 0; i < s.size(); ++i) {
        // An '&' with a character after it is dropped and that character is kept. "a&&b&" becomes
        // "a&b&": the doubled ampersand becomes one, and the trailing lone '&' stays because
        // nothing follows it.
        if (s[i] == QLatin1Char('&') && i + 1 < s.size()) {
            ++i;
        }
        out += s[i];
    }
    return out;
}

// The result of breaking a text: its lines, the height each line takes, and the advance of the
// widest line.
struct Layout {
    QStringList lines;
    int nLineHeight = 0;
    int nWidth = 0;
};

// The steps run in a fixed order. Tabs are expanded before prefixes are stripped, and both happen
// before line breaking, so expanded blanks can also serve as break points.
Layout layoutText(const DcFont& f, QString text, UINT nFormat, int nWidth)
{
    const QFontMetrics& fm = f.fm;
    const GdiTextMetrics& tm = f.tm;
    Layout lay;
    // The line height is the cell height, plus the font's leading only with DT_EXTERNALLEADING.
    // For example, ascent 13 and descent 3 give 16, or 18 with a leading of 2.
    lay.nLineHeight = tm.Height() + ((nFormat & DT_EXTERNALLEADING) ? fm.leading() : 0);
    if (nFormat & DT_EXPANDTABS)
        text.replace(QLatin1Char('\t'), QStringLiteral("        "));
    text = stripPrefix(text, nFormat & DT_NOPREFIX);
    // On a single line the breaks are removed, not turned into blanks, so "a\nb" draws as "ab".
    if (nFormat & DT_SINGLELINE) {
        text.replace(QLatin1Char('\r'), QString()).replace(QLatin1Char('\n'), QString());
        lay.lines << text;
    } else {
        // CRLF is folded first so that it counts as one break rather than two, which would give an
        // empty line in between. A lone CR also breaks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const QStringList paragraphs = text.split(QLatin1Char('\n'));
        for (const QString& para : paragraphs) {
            // Without DT_WORDBREAK, or with a rectangle of no width, each paragraph stays one line
            // however long it is.
            if (!(nFormat & DT_WORDBREAK) || nWidth <= 0) {
                lay.lines << para;
                continue;
            }
            // Break at blanks; a word wider than the line stays whole.
            QString line;
            // Only ' ' separates words. Runs of blanks give empty words, which are joined back
            // with their blanks, so inner spacing survives.
            const QStringList words = para.split(QLatin1Char(' '));
            for (const QString& w : words) {
                QString candidate = line.isEmpty() ? w : line + QLatin1Char(' ') + w;
                // The first word of a line is taken without measuring, so a word wider than nWidth
                // still gets a line of its own. Example: at width 50, if "aa bb" measures 60, "aa"
                // is emitted and "bb" starts the next line.
                if (!line.isEmpty() && fm.horizontalAdvance(candidate) > nWidth) {
                    lay.lines << line;
                    line = w;
                } else {
                    line = candidate;
                }
            }
            // The last line of a paragraph is emitted even when empty, so blank paragraphs still
            // add a line to the height.
            lay.lines << line;
        }
    }
    // The final widths go through DcFont::Width, which caches by text. Wrapping above measures
    // candidates directly, since they are rarely measured again.
    for (const QString& l : lay.lines)
        lay.nWidth = std::max(lay.nWidth, f.Width(l));
    return lay;
}

// Windows shortens with three dots ("..."), at the end or, for paths, in
// the middle keeping the last part.
QString elide(const QFontMetrics& fm, const QString& s, UINT nFormat, int nWidth)
{
    // Text that fits, or that has no ellipsis flag, comes back unchanged. DT_WORD_ELLIPSIS takes
    // the same end-trimming path as DT_END_ELLIPSIS.
    if (fm.horizontalAdvance(s) <= nWidth || !(nFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)))
        return s;
    const QString dots = QStringLiteral("...");
    if (nFormat & DT_PATH_ELLIPSIS) {
        // The tail starts at the last separator of either kind and keeps it. For "C:\dir\file.txt"
        // the head is "C:\dir" and the tail is "\file.txt"; the head then loses one character at a
        // time until head, dots and tail fit.
        int slash = static_cast<int>(std::max(s.lastIndexOf(QLatin1Char('/')), s.lastIndexOf(QLatin1Char('\\'))));
        QString tail = slash >= 0 ? s.mid(slash) : QString();
        QString head = slash >= 0 ? s.left(slash) : s;
        while (!head.isEmpty() && fm.horizontalAdvance(head + dots + tail) > nWidth)
            head.chop(1);
        // When even an empty head leaves the tail too wide, the whole text is shortened at its end
        // instead.
        if (fm.horizontalAdvance(head + dots + tail) <= nWidth)
            return head + dots + tail;
    }
    QString head = s;
    // If no prefix fits, the result is "..." alone, which may still be wider than nWidth.
    while (!head.isEmpty() && fm.horizontalAdvance(head + dots) > nWidth)
        head.chop(1);
    return head + dots;
}

// Returns the text height: line height times line count. This holds also when only measuring or
// when there is no painter. pModified receives the shown line only for single-line results.
int drawTextImpl(DcData& dc, const QString& input, LPRECT lpRect, UINT nFormat, QString* pModified)
{
    const DcFont& f = dc.Font();
    const QFontMetrics& fm = f.fm;
    const GdiTextMetrics& tm = f.tm;
    // The rectangle's width drives both wrapping and shortening.
    CRect rc(lpRect);
    Layout lay = layoutText(f, input, nFormat, rc.Width());
    int nHeight = lay.nLineHeight * static_cast<int>(lay.lines.size());
    // DT_CALCRECT only measures. Right and bottom are set from left and top, and nothing is
    // painted.
    if (nFormat & DT_CALCRECT) {
        // With an ellipsis the text is measured (and handed back) shortened
        // to the rectangle, as the program's fitting code expects.
        if ((nFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) && lay.lines.size() == 1 && rc.Width() > 0) {
            lay.lines.front() = elide(fm, lay.lines.front(), nFormat, rc.Width());
            lay.nWidth = fm.horizontalAdvance(lay.lines.front());
            if (pModified)
                *pModified = lay.lines.front();
        }
        // Wrapped text too: the widest line, narrower than the rectangle
        // or wider where a word does not fit.
        lpRect->right = lpRect->left + lay.nWidth;
        lpRect->bottom = lpRect->top + nHeight;
        return nHeight;
    }
    // When drawing, each line is shortened on its own.
    if (nFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) {
        for (QString& l : lay.lines)
            l = elide(fm, l, nFormat, rc.Width());
        if (pModified && lay.lines.size() == 1)
            *pModified = lay.lines.front();
    }
    int y = rc.top;
    // Vertical placement applies only with DT_SINGLELINE; multi-line text starts at the top. For a
    // 30-pixel rectangle and 16-pixel lines, DT_VCENTER puts the line at top + 7.
    if (nFormat & DT_SINGLELINE) {
        if (nFormat & DT_VCENTER)
            y = rc.top + (rc.Height() - lay.nLineHeight) / 2;
        else if (nFormat & DT_BOTTOM)
            y = rc.bottom - lay.nLineHeight;
    }
    // Without a painter the height is still reported, so callers that lay out by it keep working.
    QPainter* p = dc.Painter();
    if (!p)
        return nHeight;
    if (!(nFormat & DT_NOCLIP)) {
        // The rectangle clip is intersected with the DC's own clip when it has one. ClipChanged
        // makes the next drawing restore the DC's clip and mapping instead of inheriting this
        // rectangle.
        p->setClipRect(QRect(rc.left, rc.top, rc.Width(), rc.Height()), dc.HasClip() ? Qt::IntersectClip : Qt::ReplaceClip);
        dc.ClipChanged();
    }
    dc.UseFont(*p);
    p->setPen(AfxColor(dc.st.crText));
    for (int i = 0; i < static_cast<int>(lay.lines.size()); ++i) {
        const QString& line = lay.lines[i];
        // A lone, unshortened line reuses the width measured during layout. Shortened lines or
        // several lines are measured each. For centring, a 100-wide rectangle and a 40-wide line
        // start at left + 30.
        int w = lay.lines.size() == 1 && !(nFormat & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS))
                    ? lay.nWidth
                    : f.Width(line);
        int x = rc.left;
        if (nFormat & DT_CENTER)
            x = rc.left + (rc.Width() - w) / 2;
        else if (nFormat & DT_RIGHT)
            x = rc.right - w;
        // An opaque background fills only each line's own box, not the whole rectangle.
        if (dc.st.nBkMode == OPAQUE)
            p->fillRect(QRect(x, y, w, lay.nLineHeight), AfxColor(dc.st.crBk));
        // The painter places text by its baseline, hence the ascent added to the cell top.
        p->drawText(QPoint(x, y + tm.nAscent), line);
        y += lay.nLineHeight;
    }
    // For window DCs, the drawn area is recorded in device coordinates, widened by 2 pixels on
    // each side. Its width is the rectangle's and its height is the text's.
    if (dc.kind == DcData::Window)
        dc.touched |= dc.Transform().mapRect(QRect(rc.left, rc.top, rc.Width(), nHeight)).adjusted(-2, -2, 2, 2);
    return nHeight;
}

} // namespace

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    DcData* dc = dcOf(this);
    if (!dc)
        return FALSE;
    QString text = textOf(lpszString, nCount);
    const DcFont& f = dc->Font();
    const GdiTextMetrics& tm = f.tm;
    int w = f.Width(text);
    UINT align = dc->st.nTextAlign;
    // TA_CENTER shares its bit with TA_RIGHT in Win32, so centring must be tested with all its
    // bits before TA_RIGHT alone. At x = 100 with a 40-wide text, centre gives left 80 and right
    // gives 60.
    int left = (align & TA_CENTER) == TA_CENTER ? x - w / 2 : (align & TA_RIGHT) ? x - w : x;
    // TA_BASELINE likewise contains TA_BOTTOM's bit. A baseline at y = 50 with ascent 13 puts the
    // cell top at 37.
    int top = (align & TA_BASELINE) == TA_BASELINE ? y - tm.nAscent : (align & TA_BOTTOM) ? y - tm.Height() : y;
    QPainter* p = dc->Painter();
    if (!p)
        return FALSE;
    // The opaque background covers the full cell height, descent included.
    if (dc->st.nBkMode == OPAQUE)
        p->fillRect(QRect(left, top, w, tm.Height()), AfxColor(dc->st.crBk));
    dc->UseFont(*p);
    p->setPen(AfxColor(dc->st.crText));
    p->drawText(QPoint(left, top + tm.nAscent), text);
    // Same bookkeeping of the drawn area as in DrawText.
    if (dc->kind == DcData::Window)
        dc->touched |= dc->Transform().mapRect(QRect(left, top, w, tm.Height())).adjusted(-2, -2, 2, 2);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    // The CString's length is passed, so embedded bytes past a terminator are not looked for.
    return TextOut(x, y, str.GetString(), str.GetLength());
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    DcData* dc = dcOf(this);
    // A null rectangle returns 0 before any layout.
    if (!dc || !lpRect)
        return 0;
    return drawTextImpl(*dc, textOf(lpszString, nCount), lpRect, nFormat, nullptr);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    // A const string cannot take the shortened text, so DT_MODIFYSTRING is cleared.
    return DrawText(str.GetString(), str.GetLength(), lpRect, nFormat & ~DT_MODIFYSTRING);
}

int CDC::DrawText(CString& str, LPRECT lpRect, UINT nFormat)
{
    DcData* dc = dcOf(this);
    if (!dc || !lpRect)
        return 0;
    QString modified;
    // The string is written back only when DT_MODIFYSTRING asked for it and a line came back. The
    // line is the one laid out, so it has prefixes stripped and tabs expanded as well as any dots.
    int h = drawTextImpl(*dc, QString::fromUtf8(str.GetString(), str.GetLength()), lpRect, nFormat,
                         (nFormat & DT_MODIFYSTRING) ? &modified : nullptr);
    if ((nFormat & DT_MODIFYSTRING) && !modified.isEmpty())
        str = modified.toUtf8().toStdString();
    return h;
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    DcData* dc = dcOf(this);
    if (!dc)
        return CSize();
    const DcFont& f = dc->Font();
    // The width is the cached advance and the height is the cell height. Both are logical pixels
    // of the DC's font; the mapping mode is not applied.
    return CSize(f.Width(textOf(lpszString, nCount)), f.tm.Height());
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str.GetString(), str.GetLength());
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    DcData* dc = dcOf(this);
    if (!dc || !lpMetrics)
        return FALSE;
    const DcFont& f = dc->Font();
    const QFont& font = f.font;
    const QFontMetrics& fm = f.fm;
    const GdiTextMetrics& gm = f.tm;
    TEXTMETRIC tm{};
    tm.tmHeight = gm.Height();
    tm.tmAscent = gm.nAscent;
    tm.tmDescent = gm.nDescent;
    // Internal leading is the cell height minus the em size, never below 0. For example, a
    // 16-pixel cell with a 13-pixel em gives 3.
    tm.tmInternalLeading = std::max(0, gm.Height() - font.pixelSize());
    tm.tmExternalLeading = fm.leading();
    tm.tmAveCharWidth = gm.nAveCharWidth;
    tm.tmMaxCharWidth = gm.nMaxCharWidth;
    // Weight, pitch and family, and character set come from the selected LOGFONT when a font is
    // selected; otherwise they fall back to normal weight and 0.
    tm.tmWeight = dc->st.font ? dc->st.font->lf.lfWeight : FW_NORMAL;
    tm.tmOverhang = 0;
    // The aspect is fixed at 96 dpi and the character range at 0x20 to 0xFF, whatever the font
    // holds.
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmItalic = font.italic();
    tm.tmUnderlined = font.underline();
    tm.tmStruckOut = font.strikeOut();
    tm.tmPitchAndFamily = dc->st.font ? dc->st.font->lf.lfPitchAndFamily : 0;
    tm.tmCharSet = dc->st.font ? dc->st.font->lf.lfCharSet : 0;
    *lpMetrics = tm;
    return TRUE;
}
