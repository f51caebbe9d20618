// The resource table.

#include "platform/gui/Resources.h"

#include "platform/gui/DcImpl.h"
#include "platform/gui/WndImpl.h"

#include <QBuffer>
#include <QCursor>
#include <QPainter>

#include <cstring>
#include <map>

namespace {

struct LoadedPixels {
    // The image, together with the pixel ratio it was drawn at; the image stays null until the
    // first draw.
    QImage image;
    qreal ratio = 0;
};

struct Picture {
    // A picture is either decoded from bytes (bytes not empty, which wins) or drawn by paint at cx
    // by cy logical pixels.
    int cx = 0;
    int cy = 0;
    BitmapPainter paint;
    std::vector<BYTE> bytes;
    bool bAlpha = false;
    // Loaded bitmaps: rendered once, handed out as implicitly shared copies
    // so a caller drawing into its own copy detaches from this one. Shared
    // with the handles that draw it later.
    std::shared_ptr<LoadedPixels> loaded = std::make_shared<LoadedPixels>();
};

struct IconData {
    QImage image;
    QCursor cursor;
    qreal ratio = 0;
};

// Keys of (id, LANGID) hold language variants. Icons and cursors keep their hot spot beside the
// picture. The loaded maps hold the objects whose addresses serve as handles.
struct Table {
    LANGID lang = LANG_NEUTRAL_ID;
    std::map<std::pair<UINT, LANGID>, Picture> bitmaps;
    std::map<UINT, Picture> pngs;
    std::map<UINT, std::vector<BYTE>> pngBytes;
    std::map<UINT, LoadedPixels> drawnPngs;
    std::map<std::pair<UINT, LANGID>, CString> strings;
    std::map<std::pair<UINT, LANGID>, std::vector<MenuTemplateItem>> menus;
    std::map<std::pair<UINT, LANGID>, DlgTemplate> dialogs;
    std::map<UINT, std::pair<Picture, POINT>> icons;
    std::map<UINT, std::pair<Picture, POINT>> cursors;
    // Each IconData sits behind a unique_ptr, so its address, which is the handle, stays put as
    // the map changes.
    std::map<UINT, std::unique_ptr<IconData>> loadedIcons;
    std::map<UINT, std::unique_ptr<IconData>> loadedCursors;
    std::map<UINT, std::unique_ptr<IconData>> standardCursors;
};

Table& table()
{
    // The table is never deleted, so it stays usable while other statics are destroyed.
    static auto* t = new Table;
    return *t;
}

template <class Map>
auto findLang(Map& m, UINT nID, LANGID lang) -> decltype(&m.begin()->second)
{
    // Lookup order is the asked language, then neutral, then the lowest language stored for the
    // id. Example: id 5 exists only for 0x0407 and 0x0804, and 0x0409 is asked. Neither exact nor
    // neutral exists, and lower_bound({5, 0}) gives 0x0407.
    auto it = m.find({nID, lang});
    if (it == m.end())
        it = m.find({nID, LANG_NEUTRAL_ID});
    if (it == m.end()) {
        it = m.lower_bound({nID, 0});
        if (it == m.end() || it->first.first != nID)
            return nullptr;
    }
    return &it->second;
}

// Pixels of a picture: drawn by its painter into a DC at the given device
// pixel ratio (the painter sees logical pixels), or decoded from bytes.
QImage render(const Picture& pic, qreal ratio = 1.0)
{
    // Bytes are decoded as they are; the ratio does not apply, and undecodable bytes give a null
    // image.
    if (!pic.bytes.empty()) {
        QImage img;
        img.loadFromData(pic.bytes.data(), static_cast<int>(pic.bytes.size()));
        return img;
    }
    if (!pic.paint || pic.cx <= 0 || pic.cy <= 0)
        return QImage();
    // The pixels are replaced just below.
    HBITMAP hbm = CreateBitmap(1, 1, 1, 32, nullptr);
    auto obj = AfxGdiLookup(hbm);
    // The buffer is sized in device pixels. Example: cx 16 at ratio 1.5 gives 24.
    const QSize px(qRound(pic.cx * ratio), qRound(pic.cy * ratio));
    const QImage::Format format = pic.bAlpha ? QImage::Format_ARGB32_Premultiplied : AfxBitmapFormat();
    *obj->image = QImage(px, format);
    obj->image->setDevicePixelRatio(ratio);
    // Opaque pictures start white and alpha pictures start transparent.
    obj->image->fill(pic.bAlpha ? Qt::transparent : Qt::white);
    {
        // The scope ends the DC, with the bitmap deselected, before the image is copied out and
        // the bitmap deleted.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        HGDIOBJ old = dc.SelectObject(static_cast<HGDIOBJ>(hbm));
        pic.paint(dc, pic.cx, pic.cy);
        dc.SelectObject(old);
    }
    QImage img = *obj->image;
    DeleteObject(hbm);
    return img;
}

IconData* loadIcon(std::map<UINT, std::pair<Picture, POINT>>& src, std::map<UINT, std::unique_ptr<IconData>>& cache,
                   UINT nID)
{
    auto it = src.find(nID);
    if (it == src.end()) {
        // An id no longer in the source still finds a handle cached earlier.
        auto old = cache.find(nID);
        return old == cache.end() ? nullptr : old->second.get();
    }
    auto& slot = cache[nID];
    // The picture is copied, so setting bAlpha below leaves the registered one as it was.
    Picture pic = it->second.first;
    // Drawn at the screen's pixel ratio, like bitmaps; redrawn in place (the
    // handle stays valid) when the ratio changed since.
    qreal ratio = pic.bytes.empty() ? AfxDevicePixelRatio() : 1.0;
    if (slot && slot->ratio == ratio)
        return slot.get();
    // Icons and cursors are always drawn with alpha.
    pic.bAlpha = true;
    if (!slot)
        slot = std::make_unique<IconData>();
    slot->image = render(pic, ratio);
    slot->ratio = ratio;
    // The hot spot is the registered one; icons always use 0, 0.
    slot->cursor = QCursor(QPixmap::fromImage(slot->image), it->second.second.x, it->second.second.y);
    return slot.get();
}

Qt::CursorShape standardShape(UINT id)
{
    // Any id not listed gives the arrow.
    switch (id) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32646: return Qt::SizeAllCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32649: return Qt::PointingHandCursor;
    default: return Qt::ArrowCursor;
    }
}

} // namespace

void AfxSetResourceLanguage(LANGID langId)
{
    table().lang = langId;
}

void AfxRegisterBitmap(UINT nID, int cx, int cy, BitmapPainter paint, LANGID langId)
{
    Picture pic;
    pic.cx = cx;
    pic.cy = cy;
    pic.paint = std::move(paint);
    // Registering an id and language again replaces the earlier picture.
    table().bitmaps[{nID, langId}] = std::move(pic);
}

void AfxRegisterBitmapData(UINT nID, std::vector<BYTE> fileBytes, LANGID langId)
{
    Picture pic;
    pic.bytes = std::move(fileBytes);
    table().bitmaps[{nID, langId}] = std::move(pic);
}

void AfxRegisterPng(UINT nID, std::vector<BYTE> pngBytes)
{
    table().pngBytes[nID] = std::move(pngBytes);
}

void AfxRegisterPngPainter(UINT nID, int cx, int cy, BitmapPainter paint)
{
    Picture pic;
    pic.cx = cx;
    pic.cy = cy;
    pic.paint = std::move(paint);
    pic.bAlpha = true;
    table().pngs[nID] = std::move(pic);
    // Registering a painter drops any bytes and drawn pixels kept for the id, so the painter's
    // output is what is used.
    table().pngBytes.erase(nID);
    table().drawnPngs.erase(nID);
}

QImage AfxDrawnPng(UINT nID)
{
    auto& t = table();
    auto p = t.pngs.find(nID);
    // Bytes registered for the id take precedence, so such an id counts as no drawn PNG.
    if (p == t.pngs.end() || t.pngBytes.count(nID))
        return QImage();
    const qreal ratio = AfxDevicePixelRatio();
    LoadedPixels& drawn = t.drawnPngs[nID];
    // The pixels are redrawn only when there are none yet or the screen ratio has changed.
    if (drawn.image.isNull() || drawn.ratio != ratio) {
        drawn.image = render(p->second, ratio);
        drawn.ratio = ratio;
    }
    return drawn.image;
}

const std::vector<BYTE>* AfxFindResourceData(UINT nID, LPCTSTR lpszType)
{
    // Only the string type "PNG" is served; integer types and other names give null.
    if (!lpszType || IS_INTRESOURCE(lpszType) || std::strcmp(lpszType, "PNG") != 0)
        return nullptr;
    auto& t = table();
    auto it = t.pngBytes.find(nID);
    if (it != t.pngBytes.end())
        return &it->second;
    if (!t.pngs.count(nID))
        return nullptr;
    // A drawn PNG is encoded once for those who ask for file bytes; drawn at
    // the screen's ratio, which the bytes carry for the GDI+ loader.
    QImage img = AfxDrawnPng(nID);
    const qreal ratio = img.devicePixelRatio();
    if (ratio != 1.0)
        img.setText(QStringLiteral("DevicePixelRatio"), QString::number(ratio));
    QByteArray buf;
    QBuffer dev(&buf);
    dev.open(QIODevice::WriteOnly);
    img.save(&dev, "PNG");
    // The encoding is stored in pngBytes, so later calls return those bytes at once. std::map
    // keeps the pointer valid.
    auto& bytes = t.pngBytes[nID];
    bytes.assign(buf.begin(), buf.end());
    return &bytes;
}

void AfxRegisterIcon(UINT nID, int cx, int cy, BitmapPainter paint)
{
    Picture pic;
    pic.cx = cx;
    pic.cy = cy;
    pic.paint = std::move(paint);
    table().icons[nID] = {std::move(pic), POINT{0, 0}};
    // The cached icon is dropped, so the next LoadIcon draws the new picture.
    table().loadedIcons.erase(nID);
}

void AfxRegisterCursor(UINT nID, int cx, int cy, POINT hotSpot, BitmapPainter paint)
{
    Picture pic;
    pic.cx = cx;
    pic.cy = cy;
    pic.paint = std::move(paint);
    table().cursors[nID] = {std::move(pic), hotSpot};
    table().loadedCursors.erase(nID);
}

void AfxRegisterString(UINT nID, LPCTSTR lpszText, LANGID langId)
{
    // A null text is stored as an empty string.
    table().strings[{nID, langId}] = lpszText ? lpszText : "";
}

BOOL AfxLoadString(UINT nID, CString& rString, LANGID langId)
{
    // The framework texts are used only when no registration in any language exists for the id.
    static const std::map<UINT, const char*> framework = {
        {AFX_IDP_PARSE_INT, "Please enter an integer."},
        {AFX_IDP_PARSE_REAL, "Please enter a number."},
        {AFX_IDP_PARSE_UINT, "Please enter a positive integer."},
    };
    const CString* s = findLang(table().strings, nID, langId);
    if (!s) {
        auto it = framework.find(nID);
        rString = it == framework.end() ? CString() : CString(it->second);
        return it != framework.end();
    }
    rString = *s;
    return TRUE;
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    return AfxLoadString(nID, rString, table().lang);
}

int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int cchBufferMax)
{
    (void)hInstance;
    CString s;
    // A missing or empty buffer returns 0 before anything is looked up.
    if (!lpBuffer || cchBufferMax <= 0)
        return 0;
    if (!AfxLoadString(uID, s)) {
        lpBuffer[0] = '\0';
        return 0;
    }
    // Counts are in bytes. Example: a 10-byte string with cchBufferMax 5 copies 4 bytes, puts a
    // NUL at index 4 and returns 4.
    int n = std::min(s.GetLength(), cchBufferMax - 1);
    std::memcpy(lpBuffer, s.GetString(), static_cast<size_t>(n));
    lpBuffer[n] = '\0';
    return n;
}

void AfxRegisterMenu(UINT nID, std::vector<MenuTemplateItem> items, LANGID langId)
{
    table().menus[{nID, langId}] = std::move(items);
}

const std::vector<MenuTemplateItem>* AfxFindMenuTemplate(UINT nID)
{
    return findLang(table().menus, nID, table().lang);
}

void AfxRegisterDialog(UINT nID, DlgTemplate dlgTemplate, LANGID langId)
{
    table().dialogs[{nID, langId}] = std::move(dlgTemplate);
}

const DlgTemplate* AfxFindDialogTemplate(UINT nID)
{
    return findLang(table().dialogs, nID, table().lang);
}

void AfxForEachDialogTemplate(const std::function<void(UINT nID, LANGID langId, const DlgTemplate&)>& visit)
{
    for (const auto& [key, dlg] : table().dialogs)
        visit(key.first, key.second, dlg);
}

HINSTANCE AfxGetInstanceHandle()
{
    // The address of a static gives one fixed, non-null handle.
    static int instance;
    return reinterpret_cast<HINSTANCE>(&instance);
}

HINSTANCE AfxGetResourceHandle()
{
    return AfxGetInstanceHandle();
}

HCURSOR AfxLoadStandardCursor(LPCTSTR lpszCursorName)
{
    // The id is the integer value of the pointer.
    UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpszCursorName));
    auto& slot = table().standardCursors[id];
    if (!slot) {
        // A control may load its cursors while it is constructed, before
        // anything made the application.
        AfxEnsureGuiApplication();
        slot = std::make_unique<IconData>();
        slot->cursor = QCursor(standardShape(id));
    }
    // The handle is the IconData's address; AfxIconImage and AfxCursorOf map it back by scanning.
    return reinterpret_cast<HCURSOR>(slot.get());
}

HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName)
{
    // A null instance asks for a standard cursor; otherwise only integer ids from the table are
    // served.
    if (!hInstance)
        return AfxLoadStandardCursor(lpCursorName);
    if (!IS_INTRESOURCE(lpCursorName))
        return nullptr;
    UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpCursorName));
    return reinterpret_cast<HCURSOR>(loadIcon(table().cursors, table().loadedCursors, id));
}

HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName)
{
    if (!IS_INTRESOURCE(lpIconName))
        return nullptr;
    UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpIconName));
    if (!hInstance)
        return nullptr;
    return reinterpret_cast<HICON>(loadIcon(table().icons, table().loadedIcons, id));
}

const QImage* AfxIconImage(HICON hIcon)
{
    auto& t = table();
    // The scan is linear through all three caches, comparing each entry's address with the handle.
    for (auto* cache : {&t.loadedIcons, &t.loadedCursors, &t.standardCursors})
        for (auto& [id, data] : *cache)
            if (reinterpret_cast<HICON>(data.get()) == hIcon)
                return &data->image;
    return nullptr;
}

const QCursor* AfxCursorOf(HCURSOR hCursor)
{
    auto& t = table();
    for (auto* cache : {&t.loadedIcons, &t.loadedCursors, &t.standardCursors})
        for (auto& [id, data] : *cache)
            if (reinterpret_cast<HCURSOR>(data.get()) == hCursor)
                return &data->cursor;
    return nullptr;
}

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCTSTR lpBitmapName)
{
    (void)hInstance;
    if (!IS_INTRESOURCE(lpBitmapName))
        return nullptr;
    UINT id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(lpBitmapName));
    Picture* pic = findLang(table().bitmaps, id, table().lang);
    if (!pic)
        return nullptr;
    // Bytes are decoded at ratio 1.0; drawn pictures use the screen's ratio.
    const qreal ratio = pic->bytes.empty() ? AfxDevicePixelRatio() : 1.0;
    // Draws (or decodes) the picture once per ratio, for every handle.
    auto draw = [source = *pic, ratio] {
        LoadedPixels& loaded = *source.loaded;
        if (loaded.image.isNull() || loaded.ratio != ratio) {
            loaded.image = render(source, ratio).convertToFormat(AfxBitmapFormat());
            loaded.ratio = ratio;
        }
        return loaded.image;
    };
    const bool bDrawn = pic->bytes.empty();
    // A drawn picture without a size or painter gives no handle.
    if (bDrawn && (pic->cx <= 0 || pic->cy <= 0 || !pic->paint))
        return nullptr;
    HBITMAP hbm = CreateBitmap(1, 1, 1, 32, nullptr);
    auto obj = AfxGdiLookup(hbm);
    // The handle reports 24 bits per pixel, whatever the image format.
    obj->nBitsPixel = 24;
    const bool bReady = !pic->loaded->image.isNull() && pic->loaded->ratio == ratio;
    // Drawing is put off until the bitmap is first used; pendingSize gives its logical size until
    // then.
    if (bDrawn && !bReady) {
        obj->pendingSize = QSize(pic->cx, pic->cy);
        obj->drawPending = std::move(draw);
        return hbm;
    }
    *obj->image = draw();
    // A picture that decodes or draws to nothing frees the handle and returns null.
    if (obj->image->isNull()) {
        DeleteObject(hbm);
        return nullptr;
    }
    return hbm;
}

void AfxResetResources()
{
    Table& t = table();
    t.lang = LANG_NEUTRAL_ID;
    // The registered resources and the language are cleared.
    t.bitmaps.clear();
    t.pngs.clear();
    t.pngBytes.clear();
    t.strings.clear();
    t.menus.clear();
    t.dialogs.clear();
    t.icons.clear();
    t.cursors.clear();
}
