// Menus: item trees behind HMENU handles, popups shown with QMenu.

#include "platform/gui/Menu.h"

#include "platform/gui/WndImpl.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include <map>

// Keeps every menu as a MenuData item list in one process-wide table keyed by HMENU, and lets
// CMenu read and edit those lists through its handle. Menus are built recursively from resource
// templates, with each submenu getting its own handle, or they start empty. A popup item refers to
// its submenu's handle, and destroying a menu destroys its submenus too. FromHandle hands out
// wrapper CMenu objects that a second table owns until the handle is destroyed. TrackPopupMenu
// first lets the owner window update item states, then takes the choice from an installed chooser
// or a modal QMenu, and either returns or posts the chosen id.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// One entry of a menu; nFlags holds MF_* bits, and an item with MF_POPUP opens hSub and is never
// matched by command id.
struct MenuItem {
    CString strText;
    UINT nID = 0;
    UINT nFlags = 0;
    HMENU hSub = nullptr;
};

struct MenuData {
    std::vector<MenuItem> items;
};

// Owns every live menu; allocated once and never deleted, so lookups still work while static
// objects, CMenu destructors included, are torn down at exit.
std::map<HMENU, std::unique_ptr<MenuData>>& menuTable()
{
    static auto* table = new std::map<HMENU, std::unique_ptr<MenuData>>;
    return *table;
}

// Wrappers created by FromHandle, owned here and freed by destroyMenu when their handle goes away.
std::map<HMENU, std::unique_ptr<CMenu>>& tempMenus()
{
    static auto* table = new std::map<HMENU, std::unique_ptr<CMenu>>;
    return *table;
}

// Empty until AfxSetPopupMenuChooser installs a function; TrackPopupMenu tests it before falling
// back to a real QMenu.
PopupMenuChooser& chooser()
{
    static PopupMenuChooser c;
    return c;
}

MenuData* menuOf(HMENU h)
{
    auto it = menuTable().find(h);
    return it == menuTable().end() ? nullptr : it->second.get();
}

// The handle is the MenuData's own address, so it is distinct among live menus without a counter;
// every use still goes through the table lookup in menuOf.
HMENU newMenu()
{
    auto data = std::make_unique<MenuData>();
    HMENU h = reinterpret_cast<HMENU>(data.get());
    menuTable()[h] = std::move(data);
    return h;
}

// Builds depth first: an item with children gets a fresh submenu handle and MF_POPUP, so
// destroyMenu on the root frees the whole tree; the template's nID is kept even on popups.
HMENU buildMenu(const std::vector<MenuTemplateItem>& items)
{
    HMENU h = newMenu();
    MenuData* m = menuOf(h);
    for (const MenuTemplateItem& t : items) {
        MenuItem item{t.strText, t.nID, t.nFlags, nullptr};
        if (!t.children.empty()) {
            item.hSub = buildMenu(t.children);
            item.nFlags |= MF_POPUP;
        }
        m->items.push_back(item);
    }
    return h;
}

// Position of an item by position or by command (searching submenus).
MenuItem* findItem(HMENU h, UINT nPosition, UINT nFlags, MenuData** ppOwner = nullptr, size_t* pIndex = nullptr)
{
    MenuData* m = menuOf(h);
    if (!m)
        return nullptr;
    // By position only this menu's list is indexed; submenus are not entered.
    if (nFlags & MF_BYPOSITION) {
        if (nPosition >= m->items.size())
            return nullptr;
        if (ppOwner)
            *ppOwner = m;
        if (pIndex)
            *pIndex = nPosition;
        return &m->items[nPosition];
    }
    // By command the search runs depth first in item order, so with duplicate ids the first one
    // reached wins, and ppOwner/pIndex then describe the submenu that holds it, as set by the
    // recursive call.
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& it = m->items[i];
        if (!(it.nFlags & MF_POPUP) && it.nID == nPosition) {
            if (ppOwner)
                *ppOwner = m;
            if (pIndex)
                *pIndex = i;
            return &it;
        }
        if (it.hSub)
            if (MenuItem* sub = findItem(it.hSub, nPosition, nFlags, ppOwner, pIndex))
                return sub;
    }
    return nullptr;
}

// The entry is moved out and erased before the submenus are visited, so a handle reached twice
// through shared or cyclic submenus is found missing the second time and freed once.
void destroyMenu(HMENU h)
{
    auto it = menuTable().find(h);
    if (it == menuTable().end())
        return;
    std::unique_ptr<MenuData> data = std::move(it->second);
    menuTable().erase(it);
    tempMenus().erase(h);
    for (MenuItem& item : data->items)
        if (item.hSub)
            destroyMenu(item.hSub);
}

// Mirrors the list recursively: submenus are disabled when their item is grayed or disabled, and
// each action stores its command id as data so TrackPopupMenu can read back the choice; text is
// read as UTF-8.
void fillQMenu(QMenu& qm, HMENU h)
{
    MenuData* m = menuOf(h);
    if (!m)
        return;
    for (const MenuItem& item : m->items) {
        if (item.nFlags & MF_SEPARATOR) {
            qm.addSeparator();
            continue;
        }
        QString text = QString::fromUtf8(item.strText.GetString());
        if (item.hSub) {
            QMenu* sub = qm.addMenu(text);
            sub->setEnabled(!(item.nFlags & (MF_GRAYED | MF_DISABLED)));
            fillQMenu(*sub, item.hSub);
            continue;
        }
        QAction* a = qm.addAction(text);
        a->setData(item.nID);
        a->setEnabled(!(item.nFlags & (MF_GRAYED | MF_DISABLED)));
        if (item.nFlags & MF_CHECKED) {
            a->setCheckable(true);
            a->setChecked(true);
        }
    }
}

} // namespace

void AfxSetPopupMenuChooser(PopupMenuChooser c)
{
    chooser() = std::move(c);
}

HMENU CreatePopupMenu()
{
    return newMenu();
}

// FALSE for any handle not in the table, including one already destroyed.
BOOL DestroyMenu(HMENU hMenu)
{
    if (!menuOf(hMenu))
        return FALSE;
    destroyMenu(hMenu);
    return TRUE;
}

// Destroys the menu still held; call Detach first to keep it alive.
CMenu::~CMenu()
{
    DestroyMenu();
}

// One shared wrapper per handle, created on first use and owned by tempMenus; unknown handles give
// nullptr.
CMenu* CMenu::FromHandle(HMENU hMenu)
{
    if (!menuOf(hMenu))
        return nullptr;
    auto& slot = tempMenus()[hMenu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = hMenu;
    }
    return slot.get();
}

// Fails if a handle is already held or the new one is not a live menu; once attached, the
// destructor will destroy it.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_hMenu || !menuOf(hMenu))
        return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

// Gives up the handle without destroying it, leaving DestroyMenu to the caller.
HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

// Fails for an id without a template or when a menu is already held; each call builds a new tree,
// so two loads of one id are independent.
BOOL CMenu::LoadMenu(UINT nIDResource)
{
    const std::vector<MenuTemplateItem>* items = AfxFindMenuTemplate(nIDResource);
    if (!items || m_hMenu)
        return FALSE;
    m_hMenu = buildMenu(*items);
    return TRUE;
}

BOOL CMenu::CreateMenu()
{
    if (m_hMenu)
        return FALSE;
    m_hMenu = newMenu();
    return TRUE;
}

// Bars and popups are stored alike, so this is CreateMenu.
BOOL CMenu::CreatePopupMenu()
{
    return CreateMenu();
}

// m_hMenu is cleared in every case, but a wrapper owned by tempMenus returns FALSE and leaves the
// menu alive, so a FromHandle temporary never destroys the menu it views.
BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu)
        return FALSE;
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    auto t = tempMenus().find(h);
    if (t != tempMenus().end() && t->second.get() == this)
        return FALSE;
    return ::DestroyMenu(h);
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    MenuData* m = menuOf(m_hMenu);
    if (!m || nPos < 0 || static_cast<size_t>(nPos) >= m->items.size())
        return nullptr;
    // A non-popup item has a null hSub, for which FromHandle returns nullptr.
    return FromHandle(m->items[static_cast<size_t>(nPos)].hSub);
}

UINT CMenu::GetMenuItemCount() const
{
    MenuData* m = menuOf(m_hMenu);
    // (UINT)-1 marks a bad handle, unlike 0 for an empty menu.
    return m ? static_cast<UINT>(m->items.size()) : static_cast<UINT>(-1);
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    MenuData* m = menuOf(m_hMenu);
    if (!m || nPos < 0 || static_cast<size_t>(nPos) >= m->items.size())
        return 0;
    const MenuItem& it = m->items[static_cast<size_t>(nPos)];
    // 0 for a bad position, (UINT)-1 for a popup item, otherwise its command id.
    return it.hSub ? static_cast<UINT>(-1) : it.nID;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    MenuItem* it = findItem(m_hMenu, nIDItem, nFlags);
    // A missing item yields an empty string and 0.
    rString = it ? it->strText : CString();
    return rString.GetLength();
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    MenuItem* it = findItem(m_hMenu, nID, nFlags);
    if (!it)
        return static_cast<UINT>(-1);
    // Only state bits are reported; (UINT)-1 means no such item.
    return it->nFlags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR);
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuData* m = menuOf(m_hMenu);
    if (!m)
        return FALSE;
    // MF_BYPOSITION only chooses how items are found, so it is not stored; with MF_POPUP the id
    // argument is the submenu handle, which is then destroyed together with this menu.
    MenuItem item{lpszNewItem ? lpszNewItem : "", static_cast<UINT>(nIDNewItem), nFlags & ~MF_BYPOSITION, nullptr};
    if (nFlags & MF_POPUP) {
        item.hSub = reinterpret_cast<HMENU>(nIDNewItem);
        item.nID = 0;
    }
    m->items.push_back(item);
    return TRUE;
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    MenuItem* it = findItem(m_hMenu, nPosition, nFlags);
    if (!it)
        return FALSE;
    // An existing popup keeps MF_POPUP and, unless MF_POPUP is passed again, its submenu; only
    // non-popup items take nIDNewItem as id, and text changes only when given.
    it->nFlags = (nFlags & ~MF_BYPOSITION) | (it->nFlags & MF_POPUP);
    if (nFlags & MF_POPUP) {
        it->hSub = reinterpret_cast<HMENU>(nIDNewItem);
    } else if (!it->hSub) {
        it->nID = static_cast<UINT>(nIDNewItem);
    }
    if (lpszNewItem)
        it->strText = lpszNewItem;
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    MenuData* owner = nullptr;
    size_t index = 0;
    MenuItem* it = findItem(m_hMenu, nPosition, nFlags, &owner, &index);
    if (!it)
        return FALSE;
    // hSub is copied before erase invalidates the item; the removed submenu is then destroyed.
    HMENU sub = it->hSub;
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (sub)
        destroyMenu(sub);
    return TRUE;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    // nEnable both selects the lookup and carries the new state, of which only MF_GRAYED and
    // MF_DISABLED are used: an item with MF_CHECKED|MF_GRAYED and nEnable MF_BYCOMMAND|MF_DISABLED
    // ends with MF_CHECKED|MF_DISABLED and returns MF_GRAYED.
    MenuItem* it = findItem(m_hMenu, nIDEnableItem, nEnable);
    if (!it)
        return static_cast<UINT>(-1);
    UINT old = it->nFlags & (MF_GRAYED | MF_DISABLED);
    it->nFlags = (it->nFlags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return old;
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    // Same pattern with only MF_CHECKED taken from nCheck; the old check bit is returned.
    MenuItem* it = findItem(m_hMenu, nIDCheckItem, nCheck);
    if (!it)
        return static_cast<UINT>(-1);
    UINT old = it->nFlags & MF_CHECKED;
    it->nFlags = (it->nFlags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return old;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    (void)lpRect;
    MenuData* m = menuOf(m_hMenu);
    if (!m)
        return FALSE;
    HWND hOwner = pWnd ? pWnd->m_hWnd : nullptr;
    // The owner gets WM_INITMENUPOPUP with lParam 0, then each top-level command item, skipping
    // submenus, separators and id 0, goes through CCmdUI so the owner's update handlers can set
    // its state before display; items inside submenus are not updated.
    if (hOwner) {
        ::SendMessage(hOwner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(m_hMenu), 0);
        // Items follow their ON_UPDATE_COMMAND_UI handlers in the owner.
        if (CWnd* pOwner = CWnd::FromHandle(hOwner)) {
            CCmdUI ui;
            ui.m_pMenu = this;
            ui.m_nIndexMax = static_cast<UINT>(m->items.size());
            for (UINT i = 0; i < ui.m_nIndexMax; ++i) {
                const MenuItem& item = m->items[i];
                if (item.hSub || (item.nFlags & MF_SEPARATOR) || item.nID == 0)
                    continue;
                ui.m_nIndex = i;
                ui.m_nID = item.nID;
                ui.DoUpdate(pOwner, FALSE);
            }
        }
    }
    UINT chosen = 0;
    // A chooser replaces the visible menu entirely; otherwise a modal QMenu opens at the given
    // screen point and dismissing it yields 0.
    if (chooser()) {
        chosen = chooser()(*this, CPoint(x, y));
    } else {
        AfxEnsureGuiApplication();
        QMenu qm;
        fillQMenu(qm, m_hMenu);
        QAction* a = qm.exec(QPoint(x, y));
        chosen = a ? a->data().toUInt() : 0;
    }
    // With TPM_RETURNCMD the id is returned and nothing is posted; otherwise a nonzero choice is
    // posted as WM_COMMAND with wParam set to the id, unless TPM_NONOTIFY is given.
    if (nFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(chosen);
    if (chosen && hOwner && !(nFlags & TPM_NONOTIFY))
        ::PostMessage(hOwner, WM_COMMAND, chosen, 0);
    return TRUE;
}

// Uses the shared FromHandle wrapper, so unknown handles give FALSE; nReserved is ignored.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect)
{
    (void)nReserved;
    CMenu* m = CMenu::FromHandle(hMenu);
    return m ? m->TrackPopupMenu(uFlags, x, y, CWnd::FromHandle(hWnd), prcRect) : FALSE;
}
