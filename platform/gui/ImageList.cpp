// Image lists.

#include "platform/gui/ImageList.h"

#include "platform/gui/DcImpl.h"

#include <set>

// Stores an image list as separate equal-sized QImages cut from bitmap strips, with transparency
// written into each image's alpha rather than kept in a separate mask. CImageList owns one
// ImageListData through m_hImageList, made by Create and freed by DeleteImageList or the
// destructor. Each live pointer is also kept in a process-wide set, which the handle-based
// ImageList_ functions check before using a handle, so a deleted or unknown handle counts as
// empty. Add cuts a bitmap into cx-wide pieces from left to right and clears either the key colour
// (lists created with ILC_MASK) or the pixels that are white in a mask bitmap.
struct ImageListData {
    int cx = 0;
    int cy = 0;
    bool bMask = false;
    std::vector<QImage> images;
};

namespace {

std::set<HIMAGELIST>& liveLists()
{
    // Allocated once and never freed, so the set is still there when a static CImageList's
    // destructor calls DeleteImageList during shutdown.
    static auto* lists = new std::set<HIMAGELIST>;
    return *lists;
}

} // namespace

CImageList::CImageList() = default;

CImageList::~CImageList()
{
    DeleteImageList();
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow)
{
    (void)nInitial;
    (void)nGrow;
    // nInitial and nGrow have no effect because the vector grows as needed; a second Create, or a
    // non-positive size, fails and changes nothing.
    if (m_hImageList || cx <= 0 || cy <= 0)
        return FALSE;
    m_hImageList = new ImageListData{cx, cy, (nFlags & ILC_MASK) != 0, {}};
    liveLists().insert(m_hImageList);
    return TRUE;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_hImageList)
        return FALSE;
    liveLists().erase(m_hImageList);
    delete m_hImageList;
    m_hImageList = nullptr;
    return TRUE;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask)
{
    auto bmp = pbmImage ? AfxGdiLookup(pbmImage->m_hObject) : nullptr;
    if (!m_hImageList || !bmp || bmp->kind != GdiObj::Bitmap || !AfxBitmapPixels(*bmp))
        return -1;
    QImage src = AfxLogicalPixels(*bmp->image).convertToFormat(QImage::Format_ARGB32);
    if (m_hImageList->bMask) {
        // Only RGB is compared, so the key matches whatever the alpha; matching pixels become
        // fully transparent.
        QRgb key = AfxColor(crMask).rgb() & 0xFFFFFF;
        for (int y = 0; y < src.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(src.scanLine(y));
            for (int x = 0; x < src.width(); ++x)
                if ((line[x] & 0xFFFFFF) == key)
                    line[x] = 0;
        }
    }
    int first = static_cast<int>(m_hImageList->images.size());
    // Only whole cx-wide pieces are taken, each at most cy high; e.g. a 100x16 strip in a 16x16
    // list gives 6 images, and the last 4 pixel columns are dropped. A strip narrower than cx adds
    // nothing, and -1 is returned.
    for (int x = 0; x + m_hImageList->cx <= src.width(); x += m_hImageList->cx)
        m_hImageList->images.push_back(src.copy(x, 0, m_hImageList->cx, std::min(m_hImageList->cy, src.height())));
    return static_cast<int>(m_hImageList->images.size()) > first ? first : -1;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask)
{
    int first = Add(pbmImage, CLR_DEFAULT);
    auto mask = pbmMask ? AfxGdiLookup(pbmMask->m_hObject) : nullptr;
    if (first < 0 || !mask || mask->kind != GdiObj::Bitmap || !AfxBitmapPixels(*mask))
        return first;
    // White in the mask is transparent.
    QImage maskPixels = AfxLogicalPixels(*mask->image);
    for (size_t i = static_cast<size_t>(first); i < m_hImageList->images.size(); ++i) {
        QImage& img = m_hImageList->images[i];
        // Image i reads the mask from the same place Add cut it from the strip; e.g. with cx 16
        // the third new image uses mask x 32..47. Pixels outside the mask bitmap stay as they
        // were.
        int x0 = static_cast<int>(i - static_cast<size_t>(first)) * m_hImageList->cx;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (maskPixels.valid(x0 + x, y) && (maskPixels.pixel(x0 + x, y) & 0xFFFFFF) == 0xFFFFFF)
                    img.setPixel(x, y, 0);
    }
    return first;
}

BOOL CImageList::Remove(int nImage)
{
    if (!m_hImageList)
        return FALSE;
    // -1 empties the list but keeps the list and its image size.
    if (nImage == -1) {
        m_hImageList->images.clear();
        return TRUE;
    }
    if (nImage < 0 || static_cast<size_t>(nImage) >= m_hImageList->images.size())
        return FALSE;
    m_hImageList->images.erase(m_hImageList->images.begin() + nImage);
    return TRUE;
}

int CImageList::GetImageCount() const
{
    return ImageList_GetImageCount(m_hImageList);
}

BOOL CImageList::GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const
{
    if (!m_hImageList || !pImageInfo || nImage < 0 || static_cast<size_t>(nImage) >= m_hImageList->images.size())
        return FALSE;
    *pImageInfo = IMAGEINFO{nullptr, nullptr, 0, 0,
                            CRect(nImage * m_hImageList->cx, 0, (nImage + 1) * m_hImageList->cx, m_hImageList->cy)};
    return TRUE;
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle)
{
    return pDC ? ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle) : FALSE;
}

BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle)
{
    (void)fStyle;
    DcData* dc = AfxDcData(hdcDst);
    if (!liveLists().count(himl) || !dc || i < 0 || static_cast<size_t>(i) >= himl->images.size())
        return FALSE;
    QPainter* p = dc->Painter();
    if (!p)
        return FALSE;
    p->drawImage(QPoint(x, y), himl->images[static_cast<size_t>(i)]);
    // For window DCs, the full cx by cy area, mapped through the current transform, is added to
    // the area recorded in touched.
    if (dc->kind == DcData::Window)
        dc->touched |= dc->Transform().mapRect(QRect(x, y, himl->cx, himl->cy));
    return TRUE;
}

int ImageList_GetImageCount(HIMAGELIST himl)
{
    return liveLists().count(himl) ? static_cast<int>(himl->images.size()) : 0;
}
