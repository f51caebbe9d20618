// Text metrics as GDI reports them, from the font's own design metrics.

#include "platform/gui/DcImpl.h"

#include "platform/core/PostedMessages.h"

#include <QFontMetrics>
#include <QRawFont>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace {

struct DesignMetrics {
    int nUnitsPerEm = 0;  // 0: no usable tables, Qt's metrics stand in
    int nWinAscent = 0;
    int nWinDescent = 0;
    int nAvgCharWidth = 0;
};

int readU16(const QByteArray& table, int offset)
{
    if (offset < 0 || offset + 2 > table.size())
        return -1;
    return (static_cast<unsigned char>(table[offset]) << 8) | static_cast<unsigned char>(table[offset + 1]);
}

DesignMetrics designMetrics(const QFont& font)
{
    // Text may be measured from the link's threads too.
    static std::mutex lock;
    static std::map<QString, DesignMetrics> cache;
    std::lock_guard<std::mutex> guard(lock);
    QString key = font.family() + QLatin1Char('/') + QString::number(font.weight()) + QLatin1Char('/') +
                  QString::number(font.italic());
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    DesignMetrics m;
    QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid()) {
        QByteArray head = raw.fontTable("head");
        QByteArray os2 = raw.fontTable("OS/2");
        int upem = readU16(head, 18);
        int ascent = readU16(os2, 74);
        int descent = readU16(os2, 76);
        int avg = readU16(os2, 2);
        if (upem > 0 && ascent >= 0 && descent >= 0 && avg >= 0 && avg < 0x8000) {
            m.nUnitsPerEm = upem;
            m.nWinAscent = ascent;
            m.nWinDescent = descent;
            m.nAvgCharWidth = avg;
        }
    }
    cache[key] = m;
    return m;
}

} // namespace

GdiTextMetrics AfxTextMetrics(const QFont& font)
{
    GdiTextMetrics tm;
    QFontMetrics fm(font);
    tm.nAveCharWidth = fm.averageCharWidth();
    tm.nMaxCharWidth = fm.maxWidth();
    DesignMetrics m = designMetrics(font);
    int ppem = font.pixelSize();
    if (m.nUnitsPerEm == 0 || ppem <= 0) {
        tm.nAscent = fm.ascent();
        tm.nDescent = fm.descent();
        return tm;
    }
    // GDI's cell: the Windows ascent rounded, the descent rounded up, so the
    // descenders of a small font are never cut off (Arial at 11 px: 10 + 3).
    double scale = static_cast<double>(ppem) / m.nUnitsPerEm;
    tm.nAscent = static_cast<int>(std::lround(m.nWinAscent * scale));
    tm.nDescent = static_cast<int>(std::ceil(m.nWinDescent * scale - 1e-9));
    tm.nAveCharWidth = static_cast<int>(std::lround(m.nAvgCharWidth * scale));
    return tm;
}

DcFont::DcFont(const LOGFONT& lf) : font(AfxFontFromLogFont(lf)), fm(font), tm(AfxTextMetrics(font)) {}

int DcFont::Width(const QString& text) const
{
    auto it = m_widths.constFind(text);
    if (it != m_widths.cend())
        return *it;
    int w = fm.horizontalAdvance(text);
    if (m_widths.size() >= 1024)
        m_widths.clear();
    m_widths.insert(text, w);
    return w;
}

namespace {

// A LOGFONT as a key: its fields and its face name up to the terminator.
std::string logFontKey(const LOGFONT& lf)
{
    std::string key(reinterpret_cast<const char*>(&lf), offsetof(LOGFONT, lfFaceName));
    key.append(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    return key;
}

// Painters make a font per cell per paint: fonts of equal descriptions
// share one Qt font with its metrics (GUI thread only).
std::shared_ptr<const DcFont> sharedDcFont(const LOGFONT& lf)
{
    static auto* cache = new std::map<std::string, std::shared_ptr<const DcFont>>;
    constexpr size_t kMaxFonts = 256;
    std::string key = logFontKey(lf);
    auto it = cache->find(key);
    if (it != cache->end())
        return it->second;
    if (cache->size() >= kMaxFonts)
        cache->clear();
    auto made = std::make_shared<const DcFont>(lf);
    (*cache)[key] = made;
    return made;
}

} // namespace

std::shared_ptr<const DcFont> AfxDcFont(const std::shared_ptr<GdiObj>& font)
{
    static const LOGFONT none{};
    const LOGFONT& lf = font ? font->lf : none;
    // Qt's fonts share their engines per thread: the kept copy is the GUI
    // thread's.
    if (!font || !IsGuiThread())
        return std::make_shared<const DcFont>(lf);
    if (!font->dcFont)
        font->dcFont = sharedDcFont(lf);
    return font->dcFont;
}

int AfxPixelSizeForCellHeight(const QFont& font, int nCellHeight)
{
    DesignMetrics m = designMetrics(font);
    if (m.nUnitsPerEm == 0 || m.nWinAscent + m.nWinDescent == 0) {
        QFont f = font;
        f.setPixelSize(nCellHeight);
        int cell = QFontMetrics(f).height();
        return cell > 0 ? std::max(1, nCellHeight * nCellHeight / cell) : nCellHeight;
    }
    // The largest em size whose cell still fits, as the font mapper picks.
    return std::max(1, nCellHeight * m.nUnitsPerEm / (m.nWinAscent + m.nWinDescent));
}
