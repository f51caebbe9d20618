// The resource table, menus, PNG images with GDI+, and the shell services.

#include "GuiTestSupport.h"

#include "platform/core/FileSystem.h"
#include "platform/gui/GdiPlus.h"
#include "platform/gui/Menu.h"
#include "platform/gui/ShellServices.h"

#include <QBuffer>
#include <QImage>

#include <cstring>

namespace {

constexpr UINT IDM_POPUP = 106;

// Each test installs process-wide choosers and a resource language, so tear-down resets all of
// them before the base class runs; otherwise one test's choosers would answer another test's
// dialogs, menus and string lookups.
class Resources : public GuiTest {
protected:
    void TearDown() override
    {
        AfxSetResourceLanguage(LANG_NEUTRAL_ID);
        AfxSetPopupMenuChooser(PopupMenuChooser());
        AfxSetFileDialogChooser(FileDialogChooser());
        AfxSetFileDialogMultiChooser(FileDialogMultiChooser());
        AfxSetFolderChooser(FolderChooser());
        GuiTest::TearDown();
    }
};

TEST_F(Resources, StringsFollowTheResourceLanguageWithNeutralFallback)
{
    AfxRegisterString(6100, "Output");
    AfxRegisterString(6100, "Ausgang", 0x0407);
    AfxRegisterString(6101, "Only neutral");
    CString s;
    // With 0x0407 selected, 6100 has its own entry and 6101 only the neutral one, so both lookups
    // succeed.
    AfxSetResourceLanguage(0x0407);
    EXPECT_TRUE(AfxLoadString(6100, s));
    EXPECT_EQ(s, "Ausgang");
    EXPECT_TRUE(AfxLoadString(6101, s));
    EXPECT_EQ(s, "Only neutral");
    // 0x0409 has no entry of its own for 6100, so the neutral text comes back.
    AfxSetResourceLanguage(0x0409);
    EXPECT_TRUE(AfxLoadString(6100, s));
    EXPECT_EQ(s, "Output");
    // An unregistered ID fails and also empties the output string instead of leaving the previous
    // text in it.
    EXPECT_FALSE(AfxLoadString(105, s));
    EXPECT_TRUE(s.IsEmpty());

    // LoadString truncates to the buffer: with 4 bytes it copies 3 characters plus the terminator
    // and returns 3.
    char buf[4];
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), 6100, buf, sizeof buf), 3);
    EXPECT_STREQ(buf, "Out");
}

TEST_F(Resources, BitmapsAreDrawnByTheirOwnersPainterAtTheirFirstUse)
{
    int nPaints = 0;
    // The painter gets the registered 12x6 size and fills only the left cx / 2 = 6 columns, so x =
    // 1 is the fill colour and x = 10 is still white.
    AfxRegisterBitmap(285, 12, 6, [&](CDC& dc, int cx, int cy) {
        ++nPaints;
        dc.FillSolidRect(0, 0, cx / 2, cy, RGB(10, 20, 30));
    });
    CBitmap bmp;
    ASSERT_TRUE(bmp.LoadBitmap(285));
    BITMAP bm{};
    bmp.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, 12);
    EXPECT_EQ(bm.bmHeight, 6);
    EXPECT_EQ(nPaints, 0) << "loaded and sized by, not drawn yet";
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* old = mem.SelectObject(&bmp);
    // Reading a pixel through a DC is the first use, and it is what makes the painter run.
    EXPECT_EQ(mem.GetPixel(1, 1), RGB(10, 20, 30));
    EXPECT_EQ(mem.GetPixel(10, 1), RGB(255, 255, 255));
    mem.SelectObject(old);
    EXPECT_EQ(nPaints, 1);
    {
        // A picture made from a bitmap draws it too, once for every handle.
        CBitmap again;
        ASSERT_TRUE(again.LoadBitmap(285));
        Gdiplus::Bitmap picture(static_cast<HBITMAP>(again.m_hObject), nullptr);
        EXPECT_EQ(picture.GetWidth(), 12u);
        Gdiplus::Color c;
        picture.GetPixel(1, 1, &c);
        // 0xFF0A141E is opaque alpha followed by 0A, 14, 1E, which are 10, 20 and 30: the colour
        // the painter used.
        EXPECT_EQ(c.GetValue(), 0xFF0A141Eu);
    }
    // A second handle and a GDI+ read leave the count at one, so the painter did not run again.
    EXPECT_EQ(nPaints, 1);
    CBitmap missing;
    // ID 286 was never registered, so the load fails.
    EXPECT_FALSE(missing.LoadBitmap(286));
}

// Loads a bitmap by ID and reads one pixel through a memory DC, deselecting it before both are
// destroyed. It returns 0xFFFFFFFF when the load fails, which no RGB() value equals because RGB
// leaves the top byte zero.
COLORREF PixelOfLoaded(UINT nID, int x, int y)
{
    CBitmap bmp;
    if (!bmp.LoadBitmap(nID))
        return 0xFFFFFFFF;
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap* old = mem.SelectObject(&bmp);
    COLORREF c = mem.GetPixel(x, y);
    mem.SelectObject(old);
    return c;
}

TEST_F(Resources, LoadedBitmapsAreDrawnOncePerLanguageAndEachLoadIsItsOwnCopy)
{
    int nNeutral = 0;
    int nGerman = 0;
    AfxRegisterBitmap(287, 8, 4, [&](CDC& dc, int cx, int cy) {
        ++nNeutral;
        dc.FillSolidRect(0, 0, cx, cy, RGB(0, 0, 200));
    });
    // A second painter for the same ID under 0x0407; the neutral registration stays beside it.
    AfxRegisterBitmap(287, 8, 4, [&](CDC& dc, int cx, int cy) {
        ++nGerman;
        dc.FillSolidRect(0, 0, cx, cy, RGB(200, 0, 0));
    }, 0x0407);

    {
        // A caller that draws into its copy must not change later loads.
        CBitmap bmp;
        ASSERT_TRUE(bmp.LoadBitmap(287));
        CDC mem;
        mem.CreateCompatibleDC(nullptr);
        CBitmap* old = mem.SelectObject(&bmp);
        // Paint green over this loaded copy; later loads must still show the painter's blue.
        mem.FillSolidRect(0, 0, 8, 4, RGB(0, 255, 0));
        EXPECT_EQ(mem.GetPixel(2, 2), RGB(0, 255, 0));
        mem.SelectObject(old);
    }
    // Three fresh loads all show blue while the neutral painter ran once, so each load copies one
    // cached drawing.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(PixelOfLoaded(287, 2, 2), RGB(0, 0, 200));
    EXPECT_EQ(nNeutral, 1);

    // 0x0407 picks its own painter: two loads, one paint.
    AfxSetResourceLanguage(0x0407);
    EXPECT_EQ(PixelOfLoaded(287, 2, 2), RGB(200, 0, 0));
    EXPECT_EQ(PixelOfLoaded(287, 2, 2), RGB(200, 0, 0));
    // English has no variant of its own and shares the neutral picture.
    AfxSetResourceLanguage(0x0409);
    EXPECT_EQ(PixelOfLoaded(287, 2, 2), RGB(0, 0, 200));
    EXPECT_EQ(nGerman, 1);
    EXPECT_EQ(nNeutral, 1);

    // Registering again replaces the cached picture.
    AfxRegisterBitmap(287, 8, 4, [](CDC& dc, int cx, int cy) { dc.FillSolidRect(0, 0, cx, cy, RGB(9, 9, 9)); });
    // The language is still 0x0409, which falls back to the neutral registration that was just
    // replaced, so the new grey shows.
    EXPECT_EQ(PixelOfLoaded(287, 2, 2), RGB(9, 9, 9));
}

TEST_F(Resources, PopupMenuChoiceReachesTheOwnerAsPostedCommand)
{
    // The template has one top-level popup holding items 720, 721 and 722; after loading, submenu
    // 0 is that popup.
    MenuTemplateItem popup;
    popup.strText = "Positions";
    for (UINT id = 720; id <= 722; ++id) {
        MenuTemplateItem item;
        item.strText.Format("Position %u", id);
        item.nID = id;
        popup.children.push_back(item);
    }
    AfxRegisterMenu(IDM_POPUP, {popup});
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDM_POPUP));
    CMenu* sub = menu.GetSubMenu(0);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->GetMenuItemCount(), 3u);
    EXPECT_EQ(sub->GetMenuItemID(2), 722u);
    sub->EnableMenuItem(0, MF_BYPOSITION | MF_GRAYED);
    // Graying by position 0 and reading by command 720 address the same first item.
    EXPECT_EQ(sub->GetMenuState(720, MF_BYCOMMAND) & MF_GRAYED, MF_GRAYED);
    // Changed by command, the item keeps its place at position 2 with new text.
    sub->ModifyMenu(722, MF_BYCOMMAND | MF_STRING, 722, "Renamed");
    CString text;
    sub->GetMenuString(2, text, MF_BYPOSITION);
    EXPECT_EQ(text, "Renamed");
    // Items 721 and 722 remain, and this count of 2 is what the chooser is offered below.
    EXPECT_TRUE(sub->DeleteMenu(0, MF_BYPOSITION));
    EXPECT_EQ(sub->GetMenuItemCount(), 2u);

    CTestHost owner;
    ASSERT_TRUE(owner.CreateHost(10, 10));
    UINT offered = 0;
    // The chooser plays the user's part: it records how many items were offered and picks 722.
    AfxSetPopupMenuChooser([&](const CMenu& m, CPoint) {
        offered = m.GetMenuItemCount();
        return 722u;
    });
    EXPECT_EQ(sub->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 0, 0, &owner), 722);
    EXPECT_EQ(offered, 2u);
    EXPECT_EQ(PendingPostedMessageCount(), 0) << "TPM_RETURNCMD sends nothing";
    // Without TPM_RETURNCMD the call returns nonzero and posts the chosen command to the owner,
    // leaving one message queued.
    EXPECT_TRUE(sub->TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner));
    EXPECT_EQ(PendingPostedMessageCount(), 1);
    // Dispatch the posted command while owner still exists.
    AfxPumpMessages();
}

TEST_F(Resources, DrawnPngIsDrawnOnceForEveryLoadAndAnewWhenRegisteredAgain)
{
    int nPaints = 0;
    // paintIn makes a painter that fills the whole image with the given colour and counts its
    // calls in nPaints.
    auto paintIn = [&nPaints](COLORREF clr) {
        return [&nPaints, clr](CDC& dc, int cx, int cy) {
            ++nPaints;
            dc.FillSolidRect(0, 0, cx, cy, clr);
        };
    };
    AfxRegisterPngPainter(403, 6, 4, paintIn(RGB(10, 20, 30)));
    EXPECT_EQ(nPaints, 0) << "drawn when first loaded";
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<Gdiplus::Bitmap> img(AfxLoadImageResource(403, "PNG"));
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->GetWidth(), 6u);
        Gdiplus::Color c;
        // (5, 3) is the bottom-right pixel of the 6x4 image.
        ASSERT_EQ(img->GetPixel(5, 3, &c), Gdiplus::Ok);
        EXPECT_EQ(c.GetValue(), Gdiplus::Color(255, 10, 20, 30).GetValue());
        // A caller's change stays in its copy.
        img->SetPixel(5, 3, Gdiplus::Color(255, 0, 0, 0));
    }
    EXPECT_NE(AfxFindResourceData(403, "PNG"), nullptr) << "file bytes still there for who asks";
    // Two loads and one paint, and the second loop saw 10, 20, 30 at (5, 3) despite the first
    // loop's black pixel, so each load is a separate copy of one drawing.
    EXPECT_EQ(nPaints, 1);
    // The same ID under another type name does not load.
    EXPECT_EQ(AfxLoadImageResource(403, "WAVE"), nullptr);

    // Registering 403 again discards the cached drawing, so the next load paints afresh in the new
    // colour and the count reaches 2.
    AfxRegisterPngPainter(403, 6, 4, paintIn(RGB(200, 20, 30)));
    std::unique_ptr<Gdiplus::Bitmap> img(AfxLoadImageResource(403, "PNG"));
    Gdiplus::Color c;
    ASSERT_EQ(img->GetPixel(0, 0, &c), Gdiplus::Ok);
    EXPECT_EQ(c.GetR(), 200);
    EXPECT_EQ(nPaints, 2);
}

TEST_F(Resources, PngResourcesLoadAsImagesAndDrawAntiAliased)
{
    // Build an 8x8 transparent image with one opaque red pixel at (2, 2), encode it as PNG in
    // memory and register those bytes as 401.
    QImage png(8, 8, QImage::Format_ARGB32);
    png.fill(Qt::transparent);
    png.setPixelColor(2, 2, QColor(255, 0, 0, 255));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    png.save(&buf, "PNG");
    AfxRegisterPng(401, std::vector<BYTE>(bytes.begin(), bytes.end()));

    std::unique_ptr<Gdiplus::Bitmap> img(AfxLoadImageResource(401, "PNG"));
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->GetWidth(), 8u);
    // 402 was never registered.
    EXPECT_EQ(AfxLoadImageResource(402, "PNG"), nullptr);

    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    CBitmap target;
    // The 16x16, 32-bit target is filled blue so that transparent source pixels can be told apart.
    target.CreateBitmap(16, 16, 1, 32, nullptr);
    CBitmap* old = mem.SelectObject(&target);
    mem.FillSolidRect(0, 0, 16, 16, RGB(0, 0, 255));
    {
        Gdiplus::Graphics g(mem.m_hDC);
        // Nearest-neighbour scaling 8 to 16 makes source pixel (2, 2) cover target columns and
        // rows 4 and 5, so (5, 5) is red; (12, 12) maps to transparent (6, 6).
        g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        EXPECT_EQ(g.DrawImage(img.get(), 0, 0, 16, 16), Gdiplus::Ok);
    }
    EXPECT_EQ(mem.GetPixel(5, 5), RGB(255, 0, 0)) << "scaled x2";
    EXPECT_EQ(mem.GetPixel(12, 12), RGB(0, 0, 255)) << "transparent parts keep the target";

    {
        Gdiplus::Graphics g(mem.m_hDC);
        g.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
        Gdiplus::Pen pen(Gdiplus::Color(255, 255, 255, 255), 1.0f);
        // A shallow white line from (0, 15) to (15, 9) crosses the blue lower half.
        g.DrawLine(&pen, 0, 15, 15, 9);
    }
    // Red strictly between 0 and 255 with blue at 255 can only come from white blended over blue.
    // Rows 8 to 15 exclude the scaled red pixel.
    bool bBlended = false;
    for (int x = 0; x < 16; ++x)
        for (int y = 8; y < 16; ++y) {
            COLORREF c = mem.GetPixel(x, y);
            if (GetRValue(c) > 0 && GetRValue(c) < 255 && GetBValue(c) == 255)
                bBlended = true;
        }
    EXPECT_TRUE(bBlended) << "anti-aliased edges blend with the background";
    mem.SelectObject(old);

    // A 90-degree clockwise turn of an 8-high image maps (x, y) to (7 - y, x), so the red pixel at
    // (2, 2) moves to (5, 2).
    img->RotateFlip(Gdiplus::Rotate90FlipNone);
    Gdiplus::Color c;
    ASSERT_EQ(img->GetPixel(5, 2, &c), Gdiplus::Ok);
    EXPECT_EQ(c.GetR(), 255);
}

TEST_F(Resources, FileDialogFilterAndChosenFolderBecomesCurrent)
{
    // Each case pairs an MFC filter of description|pattern pairs ending in || with the Qt string
    // expected. A bare description gains " (pattern)", and "Excel(*.xls)" gains only a space.
    // Pairs are joined by ";;".
    struct Case {
        const char* mfc;
        const char* qt;
    };
    const Case cases[] = {
        {".qams|*.qams||", ".qams (*.qams)"},
        {"Printer Files (*.prn)|*.prn|All Files (*.*)|*.*||", "Printer Files (*.prn);;All Files (*.*)"},
        {"Excel(*.xls)|*.xls||", "Excel (*.xls)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFileDialog::QtFilterOf(c.mfc), c.qt) << c.mfc;

    // A successful dialog makes the chosen file's folder current, so the old directory is saved
    // and restored.
    char saved[512];
    GetCurrentDirectory(sizeof saved, saved);
    // The chooser answers without an extension; the dialog adds the default "qams" given to the
    // constructor.
    AfxSetFileDialogChooser([](BOOL, const CString&, const CString&) { return CString("/tmp/preset"); });
    CFileDialog save(FALSE, "qams", nullptr, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, ".qams|*.qams||");
    ASSERT_EQ(save.DoModal(), IDOK);
    EXPECT_EQ(save.GetPathName(), "/tmp/preset.qams") << "the default extension is added";
    EXPECT_EQ(save.GetFileTitle(), "preset");
    EXPECT_EQ(save.GetFileExt(), "qams");
    char now[512];
    GetCurrentDirectory(sizeof now, now);
    EXPECT_STREQ(now, "/tmp");
    SetCurrentDirectory(saved);

    // An empty answer from the chooser counts as a cancel.
    AfxSetFileDialogChooser([](BOOL, const CString&, const CString&) { return CString(); });
    CFileDialog cancelled(TRUE);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
}

TEST_F(Resources, ClipboardTextRoundTripsCellsAndChineseAsUtf8)
{
    // After the clipboard is set to empty text, reading fails and clears the out string,
    // overwriting "stale".
    ASSERT_TRUE(AfxSetClipboardText(""));
    CString text = "stale";
    EXPECT_FALSE(AfxGetClipboardText(text)) << "an empty clipboard has no text";
    EXPECT_TRUE(text.IsEmpty());

    // UTF-8 Chinese, tabs and bare line feeds; the check compares raw bytes through std::string.
    const CString cells = "超低\t-12.5\nAUX\t0\n";
    ASSERT_TRUE(AfxSetClipboardText(cells));
    ASSERT_TRUE(AfxGetClipboardText(text));
    EXPECT_EQ(std::string(text), std::string(cells)) << "tabs and bare line feeds kept, bytes unchanged";
}

// A folder that does not exist (no Documents in a new home) is never
// offered as the file name: the dialog opens in the nearest folder above it.
TEST_F(Resources, MissingInitialFolderOpensTheNearestExistingOne)
{
    // Each case gives the requested folder, the preset file name and the initial path the chooser
    // must see. The missing folder and its missing parent fall back to /tmp, and a preset name is
    // joined to that folder.
    const struct {
        const char* folder;
        const char* name;
        const char* seen;
    } cases[] = {
        {"/tmp/nerio-no-such-home/Documents", "", "/tmp"},
        {"/tmp/nerio-no-such-home/Documents", "Tune.qams", "/tmp/Tune.qams"},
        {"/tmp", "", "/tmp"},
    };
    for (const auto& c : cases) {
        CString seen;
        // The chooser records the initial path and returns empty, so GetSaveFileName reports a
        // cancel.
        AfxSetFileDialogChooser([&](BOOL, const CString& initial, const CString&) {
            seen = initial;
            return CString();
        });
        char file[64] = {};
        std::strcpy(file, c.name);
        OPENFILENAME ofn;
        ofn.lpstrInitialDir = c.folder;
        ofn.lpstrFile = file;
        ofn.nMaxFile = sizeof file;
        EXPECT_FALSE(GetSaveFileName(&ofn));
        EXPECT_EQ(seen, c.seen) << c.folder << " " << c.name;
    }
    // Drop the chooser, whose lambda refers to a local of the finished loop.
    AfxSetFileDialogChooser(nullptr);
}

TEST_F(Resources, OpenFileRecordTakesOneOrSeveralFilesIntoItsBuffers)
{
    CString seenInitial, seenFilter;
    // The chooser answers with two files in one folder.
    AfxSetFileDialogMultiChooser([&](const CString& initial, const CString& filter) {
        seenInitial = initial;
        seenFilter = filter;
        return std::vector<CString>{"/data/set/a.qams", "/data/set/b.qams"};
    });
    char file[64] = "start.qams";
    char title[16] = "";
    OPENFILENAME ofn;
    ofn.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    ofn.lpstrInitialDir = "/tmp";
    ofn.lpstrFilter = "Presets\0*.qams\0All\0*.*\0";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrFileTitle = title;
    ofn.nMaxFileTitle = sizeof title;
    ASSERT_TRUE(GetOpenFileName(&ofn));
    // The initial path joins lpstrInitialDir with the name already in lpstrFile.
    EXPECT_EQ(seenInitial, "/tmp/start.qams");
    // The Win32 filter, NUL-separated description and pattern pairs, becomes Qt's form.
    EXPECT_EQ(seenFilter, "Presets (*.qams);;All (*.*)");
    // With several files the buffer holds the folder, then each name, each NUL-terminated, then a
    // final NUL; sizeof kExpected counts the literal's own terminator, which gives the double NUL.
    static const char kExpected[] = "/data/set\0a.qams\0b.qams\0";
    EXPECT_EQ(std::string(file, sizeof kExpected), std::string(kExpected, sizeof kExpected));
    // The title buffer gets the first file's name.
    EXPECT_STREQ(title, "a.qams");

    // One file of a multiple selection is its whole path.
    AfxSetFileDialogMultiChooser([](const CString&, const CString&) { return std::vector<CString>{"/x/only.bin"}; });
    ASSERT_TRUE(GetOpenFileName(&ofn));
    EXPECT_STREQ(file, "/x/only.bin");

    // A choice that does not fit, or a cancel, leaves the buffers alone.
    char small[8] = "keep";
    // "/x/only.bin" needs 12 bytes with its NUL, more than the 8 bytes here.
    ofn.lpstrFile = small;
    ofn.nMaxFile = sizeof small;
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_STREQ(small, "keep");
    AfxSetFileDialogMultiChooser([](const CString&, const CString&) { return std::vector<CString>{}; });
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_STREQ(small, "keep");

    // With Flags 0 the single-file chooser answers, with bOpen FALSE for a save, and "/tmp/out"
    // gains lpstrDefExt in both the file and title buffers.
    AfxSetFileDialogChooser([](BOOL bOpen, const CString&, const CString&) { return CString(bOpen ? "" : "/tmp/out"); });
    ofn.Flags = 0;
    ofn.lpstrDefExt = "qama";
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ASSERT_TRUE(GetSaveFileName(&ofn));
    EXPECT_STREQ(file, "/tmp/out.qama");
    EXPECT_STREQ(title, "out.qama");
}

// When the browser reports BFFM_INITIALIZED and lpData holds a path, the callback selects that
// path, which becomes the chooser's start folder. It returns 0 in every case.
int StartAtFolder(HWND hwnd, UINT uMsg, LPARAM, LPARAM lpData)
{
    if (uMsg == BFFM_INITIALIZED && lpData)
        ::SendMessage(hwnd, BFFM_SETSELECTIONA, TRUE, lpData);
    return 0;
}

TEST_F(Resources, FolderBrowserOpensWhereItsCallbackSays)
{
    CString seenTitle, seenStart;
    // The chooser records its title and start folder and picks a folder below it.
    AfxSetFolderChooser([&](const CString& title, const CString& start) {
        seenTitle = title;
        seenStart = start;
        return CString("/home/user/Presets");
    });
    char name[MAX_PATH] = "";
    BROWSEINFO bi;
    bi.pszDisplayName = name;
    bi.lpszTitle = "Folder";
    bi.lpfn = StartAtFolder;
    // lParam carries the start path to the callback as lpData.
    bi.lParam = reinterpret_cast<LPARAM>("/home/user");
    LPITEMIDLIST pidl = SHBrowseForFolder(&bi);
    ASSERT_NE(pidl, nullptr);
    EXPECT_EQ(seenTitle, "Folder");
    EXPECT_EQ(seenStart, "/home/user");
    // The display-name buffer receives only the last component of the chosen path.
    EXPECT_STREQ(name, "Presets");
    char path[MAX_PATH] = "";
    // The returned ID list resolves back to the full path and is freed with CoTaskMemFree.
    EXPECT_TRUE(SHGetPathFromIDList(pidl, path));
    EXPECT_STREQ(path, "/home/user/Presets");
    CoTaskMemFree(pidl);

    // With lParam 0 the callback selects nothing, so the chooser gets an empty start.
    bi.lParam = 0;
    CoTaskMemFree(SHBrowseForFolder(&bi));
    EXPECT_TRUE(seenStart.IsEmpty()) << "no start folder: the browser's own";
    AfxSetFolderChooser([](const CString&, const CString&) { return CString(); });
    // An empty answer from the chooser gives a null ID list.
    EXPECT_EQ(SHBrowseForFolder(&bi), nullptr);
}

} // namespace
