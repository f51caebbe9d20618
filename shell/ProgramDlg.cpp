/*
 * Runs the dialog that loads, saves or deletes one of the stored presets, in the mode held in
 * m_nMode. OnInitDialog builds the grid with a header row and one row per slot, fills in the
 * stored names and sets g_pProgramDlg to the dialog. Each way in (the action button, a double
 * click, the end of a label edit, the grid's delete notice and the popup menu) records the cell
 * and checks the row with IsSlotRow. It then sets m_nSlot and calls SaveSlot, LoadSlot or
 * DeleteSlot, which change the stored names and the grid and call on m_pView. Double clicks and
 * label edits post a message, so the action runs later from the message queue.
 */
#include "shell/ProgramDlg.h"

#include "controls/DialogBackground.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/ValueTables.h"
#include "platform/core/CodePage.h"
#include "platform/gui/App.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/DisplayDlg.h"
#include "shell/Globals.h"
#include "shell/Language.h"
#include "shell/MessageBoxRules.h"
#include "shell/SaveDlg.h"
#include "shell/VelmarView.h"

#include <cstring>

namespace {

constexpr int SLOT_ROWS = 7;  // the header and six slots
constexpr int NAME_COLUMN = 1;
// The name column has a fixed width; the number column gets what FitSlotsToGrid leaves it.
constexpr int NAME_COLUMN_WIDTH = 262;
constexpr COLORREF SLOT_GRID_COLOR = 0xFF9933;
constexpr UINT SLOT_CELL_FORMAT = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
// Names match on their first 13 bytes, as the name entry limits them.
constexpr int NAME_COMPARE_LEN = 13;

// On a German system locale, uses the German string resource when it loads. Otherwise a Chinese
// PRC locale gets lpszFromChinese, and any other locale gets lpszOwn.
CString GermanText(int nLcid, UINT nID, LPCTSTR lpszFromChinese, LPCTSTR lpszOwn)
{
    if (nLcid == static_cast<int>(LCID_GERMAN)) {
        CString str;
        if (AfxLoadString(nID, str, static_cast<LANGID>(LCID_GERMAN)))
            return str;
    }
    if (nLcid == static_cast<int>(LCID_CHINESE_PRC))
        return lpszFromChinese;
    return lpszOwn;
}

} // namespace

// A mode not listed leaves title and action empty. The header and cancel texts are set for every
// language.
ProgramDlgTexts ProgramDlgTextsOf(int nLanguage, int nLcid, int nMode)
{
    ProgramDlgTexts t;
    if (nLanguage == LANGUAGE_CHINESE) {
        // Indexed by the mode number, in the same order as the English arrays below: load, save,
        // delete.
        const LPCTSTR titles[] = {"加载 机器预置场景", "另存为 机器预置场景", "删除 机器预置场景"};
        const LPCTSTR actions[] = {"加载", "保存", "删除"};
        if (nMode >= 0 && nMode <= 2) {
            t.strTitle = titles[nMode];
            t.strAction = actions[nMode];
        }
        t.strNumber = "序号";
        t.strName = "场景名";
        t.strCancel = "退出";
    } else if (nLanguage == LANGUAGE_GERMAN) {
        // The save and delete texts go through GermanText, so they change with the system locale.
        if (nMode == PROGRAM_MODE_LOAD) {
            t.strTitle = "Gespeichertes DSP Sound Setup laden";
            t.strAction = "Laden";
        } else if (nMode == PROGRAM_MODE_SAVE) {
            t.strTitle = GermanText(nLcid, 6144, "Sound Setup auf Gerāt speichern", "Sound Setup auf Gerät speichern");
            t.strAction = "Speichern";
        } else if (nMode == PROGRAM_MODE_DELETE) {
            t.strTitle = GermanText(nLcid, 6145, "Sound Setup auf Gerāt lǒschen", "Sound Setup auf Gerät löschen");
            t.strAction = GermanText(nLcid, 6151, "Lǒschen", "Löschen");
        }
        t.strNumber = "No.";
        t.strName = "Sound-Setup Datei";
        t.strCancel = "Abbrechen";
    } else {
        const LPCTSTR titles[] = {"Load saved Sound Setup from DSP", "Choose Sound-Setup Name",
                                  "Select Sound-Setup to delete"};
        const LPCTSTR actions[] = {"Load", "Save", "Delete"};
        if (nMode >= 0 && nMode <= 2) {
            t.strTitle = titles[nMode];
            t.strAction = actions[nMode];
        }
        t.strNumber = "No.";
        t.strName = "Sound-Setup File";
        t.strCancel = "Quit";
    }
    return t;
}

// Four texts: Chinese; German on a Chinese PRC locale; German; and English for every other
// language. The slot number goes into each.
CString DeleteSlotQuestion(int nLanguage, int nLcid, int nSlot)
{
    CString str;
    if (nLanguage == LANGUAGE_CHINESE)
        str.Format("是否删除第%d组场景?", nSlot);
    else if (nLanguage == LANGUAGE_GERMAN && nLcid == static_cast<int>(LCID_CHINESE_PRC))
        str.Format("Ob No.%d Szenen gelǒscht werden sollen?", nSlot);
    else if (nLanguage == LANGUAGE_GERMAN)
        str.Format("Möchten Sie die %d. Audiodatei löschen?", nSlot);
    else
        str.Format("Are you delete No.%d sound-Setup File?", nSlot);
    return str;
}

void RegisterProgramDialogs()
{
    // The action button's label is empty in the template; SetTexts later gives it the mode's word.
    AfxRegisterDialog(IDD_PROGRAM, AfxDlgTemplate(DLG_POPUP, 245, 120, "Arial", 9).Items({
        {"MFCGridCtrl", "", static_cast<int>(IDC_PROGRAM_GRID), WS_BORDER | WS_TABSTOP, 21, 4, 201, 92},
        {"BUTTON", "", static_cast<int>(IDC_PROGRAM_ACTION), BS_DEFPUSHBUTTON | WS_TABSTOP, 52, 101, 50, 14},
        {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 141, 101, 50, 14},
    }));
    // Also registers the name dialog that AskName opens.
    RegisterSaveDialog();
}

BEGIN_MESSAGE_MAP(CProgramDlg, CDialog)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(IDC_PROGRAM_ACTION, OnOK)
    ON_NOTIFY(NM_DBLCLK, IDC_PROGRAM_GRID, OnGridDblClick)
    ON_NOTIFY(GVN_ENDLABELEDIT, IDC_PROGRAM_GRID, OnEndLabelEdit)
    ON_NOTIFY(GVN_DELETEITEM, IDC_PROGRAM_GRID, OnGridDeleteItem)
    ON_MESSAGE(UM_PRESET_SLOT_SAVE, OnSlotSave)
    ON_MESSAGE(UM_PRESET_SLOT_LOAD, OnSlotLoad)
    ON_MESSAGE(UM_PRESET_SLOT_DELETE, OnSlotDelete)
    ON_COMMAND(ID_GRID_PRESET_SAVE, OnGridMenuSave)
    ON_COMMAND(ID_GRID_PRESET_LOAD, OnGridMenuLoad)
    ON_COMMAND(ID_GRID_PRESET_DELETE, OnGridMenuDelete)
END_MESSAGE_MAP()

CProgramDlg::CProgramDlg(CWnd* pParent) : CDialog(IDD_PROGRAM, pParent) {}

void CProgramDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_PROGRAM_ACTION, m_btnAction);
    DDX_GridControl(pDX, IDC_PROGRAM_GRID, m_grid);
}

BOOL CProgramDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Starts on slot 1; every action sets m_nSlot again before it runs.
    m_nSlot = 1;
    SetupGrid();
    FillSlots();
    g_pProgramDlg = this;
    return TRUE;
}

void CProgramDlg::SetupGrid()
{
    // Row 0 and column 0 are the grid's fixed header cells, so rows 1 to 6 hold the slots.
    m_grid.SetRowCount(SLOT_ROWS);
    m_grid.SetFixedRowCount(1);
    m_grid.SetColumnCount(2);
    m_grid.SetFixedColumnCount(1);
    m_grid.SetColumnWidth(NAME_COLUMN, NAME_COLUMN_WIDTH);
    m_grid.EnableRowResize(FALSE);
    m_grid.SetSingleRowSelection(TRUE);
    // Cells cannot be edited in place, so names come only through the name dialog.
    m_grid.SetEditable(FALSE);
    // Every cell, the header included, gets centred single-line text that ends in an ellipsis when
    // cut.
    for (int row = 0; row < m_grid.GetRowCount(); ++row)
        for (int col = 0; col < m_grid.GetColumnCount(); ++col) {
            GridItem item;
            item.row = row;
            item.col = col;
            item.mask = GVIM_TEXT | GVIM_FORMAT;
            item.nFormat = SLOT_CELL_FORMAT;
            m_grid.SetItem(&item);
        }
    const ProgramDlgTexts texts = ProgramDlgTextsOf(g_nLanguage, g_nSystemLcid, m_nMode);
    m_grid.SetItemText(0, 0, texts.strNumber);
    m_grid.SetItemText(0, NAME_COLUMN, texts.strName);
    // Selects row 1 across both columns, matching the slot that m_nSlot starts on.
    m_grid.SetSelectedRange(1, 0, 1, m_grid.GetColumnCount() - 1, FALSE);
    m_grid.EnsureVisible(1, 0);
    m_grid.SetGridColor(SLOT_GRID_COLOR);
    m_grid.SetFont(&g_fontArial16);
    // Called after SetFont, because the fit measures rows drawn in the grid's font.
    FitSlotsToGrid();
}

void CProgramDlg::FitSlotsToGrid()
{
    // The rows take their height from the System font, and ours is wider
    // than the one the layout was made for: the rows share the grid's
    // height and the number column gives way, so that all six slots show
    // without a scroll bar (measured without the bars the old sizes asked
    // for).
    m_grid.SetScrollRange(SB_HORZ, 0, 0);
    m_grid.SetScrollRange(SB_VERT, 0, 0);
    CRect rc;
    m_grid.GetClientRect(&rc);
    // Rows are stretched only when they overflow the height.
    if (m_grid.GetVirtualHeight() > rc.Height())
        m_grid.ExpandRowsToFit();
    // Example: a client area 300 wide gives the number column 38.
    const int nNumberWidth = rc.Width() - NAME_COLUMN_WIDTH;
    // The number column shrinks only when the total width overflows and some width is left for it.
    if (m_grid.GetVirtualWidth() > rc.Width() && nNumberWidth > 0)
        m_grid.SetColumnWidth(0, nNumberWidth);
    // Reset last, so the scroll bars follow the new sizes.
    m_grid.ResetScrollBars();
}

void CProgramDlg::ShowSlot(int nRow)
{
    CString strNumber;
    // The row number and the slot number are the same: row 3 shows slot 3.
    strNumber.Format("%d", nRow);
    m_grid.SetItemText(nRow, 0, strNumber);
    m_grid.SetItemText(nRow, NAME_COLUMN, GetStoredPresetName(nRow));
}

void CProgramDlg::FillSlots()
{
    for (int nSlot = 1; nSlot <= NUM_STORED_PRESETS; ++nSlot)
        ShowSlot(nSlot);
    // OnOK acts on the focus cell, so it starts on slot 1.
    m_grid.SetFocusCell(1, NAME_COLUMN);
    SetTexts();
    Invalidate();
}

void CProgramDlg::SetTexts()
{
    // Editing is switched off again each time the texts are set.
    m_grid.SetEditable(FALSE);
    const ProgramDlgTexts texts = ProgramDlgTextsOf(g_nLanguage, g_nSystemLcid, m_nMode);
    SetWindowText(texts.strTitle);
    m_btnAction.SetWindowText(texts.strAction);
    m_grid.SetItemText(0, 0, texts.strNumber);
    m_grid.SetItemText(0, NAME_COLUMN, texts.strName);
    m_btnCancel.SetWindowText(texts.strCancel);
}

BOOL CProgramDlg::PreTranslateMessage(MSG* pMsg)
{
    // Keys go to their window without the dialog's handling: Enter and Esc
    // never close it (the dialog takes the focus for them first).
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)
            SetFocus();
        return CWnd::PreTranslateMessage(pMsg);
    }
    return CDialog::PreTranslateMessage(pMsg);
}

HBRUSH CProgramDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // The background and control colours come from the shared helper and the global dialog brush.
    return DialogBackgroundBrush(*this, g_brushDialog, pDC, pWnd, nCtlColor);
}

// Also bounded by the grid's row count, so a row past the grid's end never passes; a negative row
// fails the first test.
BOOL CProgramDlg::IsSlotRow(int nRow) const
{
    // Rows 1 to 6 only: row 7 would be a seventh stored record.
    return nRow >= 1 && nRow <= NUM_STORED_PRESETS && nRow < m_grid.GetRowCount();
}

void CProgramDlg::OnOK()
{
    // Acts on the focus cell and records it in the mode's field, as a double click does.
    const CCellID cell = m_grid.GetFocusCell();
    switch (m_nMode) {
    case PROGRAM_MODE_LOAD:
        m_cellLoad = {cell.row, cell.col};
        LoadRow(cell.row);
        break;
    case PROGRAM_MODE_SAVE:
        m_cellSave = {cell.row, cell.col};
        SaveWithNameDialog(cell.row);
        break;
    case PROGRAM_MODE_DELETE:
        m_cellDelete = {cell.row, cell.col};
        DeleteRow(cell.row);
        break;
    default:
        break;
    }
}

void CProgramDlg::OnGridDblClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pNotify = reinterpret_cast<const GridNotify*>(pNMHDR);
    const SlotCell cell{pNotify->row, pNotify->col};
    if (m_nMode == PROGRAM_MODE_LOAD) {
        m_cellLoad = cell;
        // Posted, so the action runs after the grid's notification has returned.
        PostMessage(UM_PRESET_SLOT_LOAD);
    } else if (m_nMode == PROGRAM_MODE_SAVE) {
        m_cellSave = cell;
        PostMessage(UM_PRESET_SLOT_SAVE);
    } else if (m_nMode == PROGRAM_MODE_DELETE) {
        m_cellDelete = cell;
        PostMessage(UM_PRESET_SLOT_DELETE);
    }
    *pResult = 0;
}

void CProgramDlg::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pNotify = reinterpret_cast<const GridNotify*>(pNMHDR);
    // The end of a label edit asks to save in every mode.
    m_cellSave = {pNotify->row, pNotify->col};
    PostMessage(UM_PRESET_SLOT_SAVE);
    *pResult = 0;
}

void CProgramDlg::OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pNotify = reinterpret_cast<const GridNotify*>(pNMHDR);
    m_cellDelete = {pNotify->row, pNotify->col};
    *pResult = 0;
    // A row outside the slots is left as the grid made it.
    if (!IsSlotRow(m_cellDelete.row))
        return;
    m_nSlot = m_cellDelete.row;
    // Deletes at once instead of posting, so the row can be filled again before returning. After a
    // deletion the stored name is empty and the row shows blank; after a No the old name shows
    // again.
    DeleteSlot();
    // The grid emptied the cell before asking: a slot not deleted shows its
    // name again.
    if (::IsWindow(m_grid.m_hWnd))
        ShowSlot(m_cellDelete.row);
}

LRESULT CProgramDlg::OnSlotSave(WPARAM, LPARAM)
{
    // Reads the cell recorded before the message was posted.
    SaveWithNameDialog(m_cellSave.row);
    return 0;
}

LRESULT CProgramDlg::OnSlotLoad(WPARAM, LPARAM)
{
    LoadRow(m_cellLoad.row);
    return 0;
}

LRESULT CProgramDlg::OnSlotDelete(WPARAM, LPARAM)
{
    DeleteRow(m_cellDelete.row);
    return 0;
}

void CProgramDlg::OnGridMenuSave()
{
    // Acts on the cell the popup menu was opened on, not on the focus cell.
    const CCellID cell = m_grid.GetPopupMenuCell();
    m_cellSave = {cell.row, cell.col};
    SaveWithNameDialog(cell.row);
}

void CProgramDlg::OnGridMenuLoad()
{
    const CCellID cell = m_grid.GetPopupMenuCell();
    m_cellLoad = {cell.row, cell.col};
    LoadRow(cell.row);
}

void CProgramDlg::OnGridMenuDelete()
{
    const CCellID cell = m_grid.GetPopupMenuCell();
    m_cellDelete = {cell.row, cell.col};
    DeleteRow(cell.row);
}

int CProgramDlg::AskYesNo(const CString& strText, int nCode)
{
    return AfxMessageBox(strText, MB_YESNO, static_cast<UINT>(nCode));
}

void CProgramDlg::ShowRefusal(const CString& strText, int nCode)
{
    AfxMessageBox(strText, MB_OK, static_cast<UINT>(nCode));
}

BOOL CProgramDlg::AskName(int nSlot, CString& strName)
{
    CSaveDlg dlg;
    dlg.m_nSlot = nSlot;
    // If the name dialog is cancelled, nothing changes.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strName = dlg.m_strName;
    return TRUE;
}

void CProgramDlg::LoadRow(int nRow)
{
    if (!IsSlotRow(nRow))
        return;
    m_nSlot = nRow;
    LoadSlot();
}

void CProgramDlg::DeleteRow(int nRow)
{
    if (!IsSlotRow(nRow))
        return;
    m_nSlot = nRow;
    DeleteSlot();
}

void CProgramDlg::SaveWithNameDialog(int nRow)
{
    CString strName;
    // The row is checked before the name dialog opens, so an invalid row asks for nothing.
    if (!IsSlotRow(nRow) || !AskName(nRow, strName))
        return;
    m_strName = strName;
    m_nSlot = nRow;
    SaveSlot();
}

void CProgramDlg::SaveSlot()
{
    const int n = m_nSlot;
    // Checked again on m_nSlot itself, since SaveSlot uses it directly.
    if (n < 1 || n > NUM_STORED_PRESETS)
        return;
    // The texts come in Chinese, German, English order and are handed on in TextOfLanguage's
    // order, under the notice caption of the interface language.
    auto refuse = [this](LPCTSTR lpszZh, LPCTSTR lpszDe, LPCTSTR lpszEn) {
        ShowRefusal(TextOfLanguage(g_nLanguage, lpszEn, lpszZh, lpszDe),
                    static_cast<int>(InfoCaptionCode(g_nLanguage)));
    };
    // An empty name and an all-blank name are refused with different texts.
    if (m_strName.IsEmpty()) {
        refuse("机器预置场景名不能为空!", "Der Name der Maschinenvoreinstellung darf nicht leer sein!",
               "The machine preset name can not be empty!");
        return;
    }
    if (IsBlankString(m_strName)) {
        refuse("机器预置场景名不能全为空格!", "Der Name der Maschinenvoreinstellung darf nicht alle Leerzeichen enthalten!",
               "The machine preset name can not be all spaces!");
        return;
    }
    char szName[PRESET_NAME_LEN];
    // A name that does not convert into PRESET_NAME_LEN bytes is dropped without a message.
    if (!StringToChars(szName, PRESET_NAME_LEN, m_strName))
        return;
    // Takes n - 1, the zero-based index of slot n.
    if (IsPresetNameUsed(n - 1, szName, TRUE, NAME_COMPARE_LEN)) {
        refuse("已有相同的机器预置场景名!", "Haben den gleichen Namen der Maschine voreingestellt!",
               "Have been the same machine preset name!");
        return;
    }
    // Kept as entered, blanks at its ends included.
    CopyStoredPresetName(n, szName);
    // The grid shows the CString as typed rather than the converted bytes.
    m_grid.SetItemText(n, NAME_COLUMN, m_strName);
    // The saved name also becomes the live preset's name before the view is called with slot n.
    CopyLivePresetName(szName);
    if (m_pView) {
        m_pView->ShowLivePresetName(1);
        m_pView->WritePreset(n, 1);
    }
}

void CProgramDlg::LoadSlot()
{
    const int n = m_nSlot;
    // With no device connected, nothing loads and no message is shown.
    if (!g_bDeviceConnected || n < 1 || n > NUM_STORED_PRESETS)
        return;
    // The stored name becomes the live name before the view reads slot n.
    CopyStoredNameToLive(n);
    if (m_pView)
        m_pView->ReadPreset(n, 1);
}

void CProgramDlg::DeleteSlot()
{
    const int n = m_nSlot;
    if (n < 1 || n > NUM_STORED_PRESETS)
        return;
    // Asks under the notice caption of the interface language.
    const int nAnswer = AskYesNo(DeleteSlotQuestion(g_nLanguage, g_nSystemLcid, n),
                                 static_cast<int>(InfoCaptionCode(g_nLanguage)));
    // A No, or a Yes with no device connected, leaves the slot and the grid unchanged.
    if (nAnswer != IDYES || !g_bDeviceConnected)
        return;
    m_strName.Empty();
    CopyStoredPresetName(n, nullptr);
    // Clears the row of the cell recorded for deletion. Every way in sets that cell before
    // DeleteSlot, and its row equals n.
    m_grid.SetItemText(m_cellDelete.row, NAME_COLUMN, "");
    if (!m_pView)
        return;
    // The current preset is cleared by a different call from the one used for any other slot.
    if (n == GetCurrentPreset())
        m_pView->SendPresetNameClearCurrent(n);
    else
        m_pView->SendCommand(SYS_PRESET_NAME, n);
}
