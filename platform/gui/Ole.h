#pragma once
// Text on the clipboard and text dragged between windows. A data source
// holds the text it offers; a data object reads what the clipboard or a drop
// offers; a drop target gets a window's drag events with the point in client
// coordinates, the key state (MK_CONTROL) and an effect to answer. Text is
// "text/plain", UTF-8, laid out as the caller wrote it.

#include "platform/core/CString.h"
#include "platform/gui/WinGdi.h"

#include <functional>
#include <map>
#include <memory>

class CWnd;
class QMimeData;

using CLIPFORMAT = unsigned short;
constexpr CLIPFORMAT CF_TEXT = 1;

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;
constexpr DROPEFFECT DROPEFFECT_SCROLL = 0x80000000;

// OLE needs no start-up here: both answer success.
BOOL AfxOleInit();
BOOL AfxOleIsInitialised();

class COleDataSource {
public:
    COleDataSource() = default;
    virtual ~COleDataSource() = default;
    COleDataSource(const COleDataSource&) = delete;
    COleDataSource& operator=(const COleDataSource&) = delete;

    // Offers the text under the format (CF_TEXT only; others are ignored).
    void CacheGlobalData(CLIPFORMAT cfFormat, const CString& text);
    // Puts what it offers on the clipboard, which takes the data source
    // (made with new) and keeps it until the next one replaces it.
    void SetClipboard();
    // Runs the drag of what it offers; the effect the drop took, or
    // DROPEFFECT_NONE when it was refused or cancelled.
    DROPEFFECT DoDragDrop(DROPEFFECT dwEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);

    // What it offers, as Qt carries it (the caller owns the result).
    QMimeData* CreateMimeData() const;

private:
    std::map<CLIPFORMAT, CString> m_data;
};

// Runs a drag of the data with the allowed effects and answers the effect
// taken. The default runs QDrag::exec; tests put their own drop in place.
using DragRunner = std::function<DROPEFFECT(QMimeData* data, DROPEFFECT dwAllowed)>;
// The runner before; an empty one restores the default.
DragRunner AfxSetDragRunner(DragRunner runner);

class COleDataObject {
public:
    COleDataObject() = default;

    // Reads the clipboard's data from now on.
    BOOL AttachClipboard();
    // Reads data Qt carries (a drop's); the data stays the caller's.
    void Attach(const QMimeData* data);
    void Release();
    BOOL IsDataAvailable(CLIPFORMAT cfFormat) const;
    // The text under the format; FALSE when it is not offered. The text's
    // length is its byte count.
    BOOL GetGlobalData(CLIPFORMAT cfFormat, CString& text) const;

private:
    const QMimeData* Data() const;

    bool m_bClipboard = false;
    const QMimeData* m_pData = nullptr;
};

// A window's drop target. Register turns drops on for the window; its drag
// events come to the callbacks, whose answers go back to the drag.
class COleDropTarget {
public:
    COleDropTarget();
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    virtual BOOL Register(CWnd* pWnd);
    virtual void Revoke();

    virtual DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
    virtual BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
    virtual void OnDragLeave(CWnd* pWnd);
    // Called before every OnDragOver; an answer with DROPEFFECT_SCROLL
    // stands for the move and OnDragOver is not called.
    virtual DROPEFFECT OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint point);

    HWND GetRegisteredWindow() const { return m_hWnd; }

    struct Filter;

private:
    HWND m_hWnd = nullptr;
    std::unique_ptr<Filter> m_pFilter;
};
