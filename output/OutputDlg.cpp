#include "output/OutputDlg.h"

#include "output/MasterMessages.h"
#include "output/PanelSkinIds.h"
#include "platform/gui/DlgTemplate.h"

IMPLEMENT_DYNAMIC(COutputDlg, CDialog)

BEGIN_MESSAGE_MAP(COutputDlg, CDialog)
    ON_MESSAGE(UM_MASTER_LEVEL_CHANGED, OnMasterLevelChanged)
    ON_MESSAGE(UM_DELAY_UNIT_SELECTED, OnDelayUnitSelected)
END_MESSAGE_MAP()

COutputDlg::COutputDlg() : CDialog(IDD_OUTPUT_PAGE) {}

void RegisterOutputPage()
{
    AfxRegisterDialog(IDD_OUTPUT_PAGE, AfxDlgTemplate(DLG_CHILD, 809, 400, "Arial", 8));
    RegisterMasterStripDialog();
    RegisterDelayUnitDialog();
    RegisterDistancePanelDialog();
    RegisterPanelSkins();
    RegisterCurvePanel();
}

BOOL COutputDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitMasterStrip();
    InitDelayUnitSelector();
    InitDistancePanel();
    InitCurvePanel();
    return TRUE;
}

void COutputDlg::InitCurvePanel()
{
    if (!m_curveDlg.Create(this))
        return;
    m_curveDlg.m_pOwner = this;
    m_curveDlg.MoveWindow(CURVE_PANEL_X, CURVE_PANEL_Y, CURVE_PANEL_CX, CURVE_PANEL_CY);
    m_curveDlg.ShowWindow(SW_SHOW);
}

BOOL COutputDlg::Create(CWnd* pParentWnd)
{
    return CDialog::Create(IDD_OUTPUT_PAGE, pParentWnd);
}

void COutputDlg::AttachData(CKTV_Data* pData)
{
    m_pKtvData = pData;
}

void COutputDlg::RefreshPage()
{
    RefreshMasterStrip();
    RefreshDistancePanel();
}

void COutputDlg::ReloadMixFromDevice() {}

void COutputDlg::SetLanguageSkin()
{
    SkinMasterPanels();
}

void COutputDlg::StartKeyboardEdit() {}

void COutputDlg::SelectMappedChannel() {}

namespace {

CString Call(LPCTSTR lpszName, std::initializer_list<int> args)
{
    CString str(lpszName);
    for (int n : args) {
        CString strArg;
        strArg.Format(" %d", n);
        str += strArg;
    }
    return str;
}

} // namespace

void COutputDlg::HighlightInputLabels(int nSource)
{
    m_standInCalls.push_back(Call("HighlightInputLabels", {nSource}));
}

void COutputDlg::RefreshPairPanel(int nPair)
{
    m_standInCalls.push_back(Call("RefreshPairPanel", {nPair}));
}

void COutputDlg::LoadEqBands()
{
    m_standInCalls.push_back(Call("LoadEqBands", {}));
}

void COutputDlg::RecheckMappedChannel()
{
    m_standInCalls.push_back(Call("RecheckMappedChannel", {}));
}

void COutputDlg::ShowPairLinked(int nPair, BOOL bLinked)
{
    m_standInCalls.push_back(Call("ShowPairLinked", {nPair, bLinked}));
}

void COutputDlg::SelectStrip(int nOutput, BOOL bSelected)
{
    m_standInCalls.push_back(Call("SelectStrip", {nOutput, bSelected}));
}

void COutputDlg::ShowStripLinkKey(int nOutput, int nKey)
{
    m_standInCalls.push_back(Call("ShowStripLinkKey", {nOutput, nKey}));
}

void COutputDlg::ShowStripMix(int nOutput, int nRow, BOOL bMixed)
{
    m_standInCalls.push_back(Call("ShowStripMix", {nOutput, nRow, bMixed}));
}

void COutputDlg::ShowPairPanelMix(int nPair, int nRow, BOOL bMixed)
{
    m_standInCalls.push_back(Call("ShowPairPanelMix", {nPair, nRow, bMixed}));
}

void COutputDlg::RedrawGraph(int nBand)
{
    m_standInCalls.push_back(Call("RedrawGraph", {nBand}));
}

void COutputDlg::SetStripDelay(int nOutput, int nDelay)
{
    m_standInCalls.push_back(Call("SetStripDelay", {nOutput, nDelay}));
}

void COutputDlg::EnableStripDelayEdit(int nOutput, BOOL bEnable)
{
    m_standInCalls.push_back(Call("EnableStripDelayEdit", {nOutput, bEnable}));
}

void COutputDlg::FocusStripDelayEdit(int nOutput)
{
    m_standInCalls.push_back(Call("FocusStripDelayEdit", {nOutput}));
}

void COutputDlg::ShowPairDelay(int nOutput)
{
    m_standInCalls.push_back(Call("ShowPairDelay", {nOutput}));
}

void COutputDlg::SetPairPanelDelayText(int nPair, LPCTSTR lpszText)
{
    m_standInCalls.push_back(Call("SetPairPanelDelayText", {nPair}) + " " + lpszText);
}

void COutputDlg::FocusFirstBandEdit()
{
    m_standInCalls.push_back(Call("FocusFirstBandEdit", {}));
}

void COutputDlg::ToggleStripDelayUnit()
{
    m_standInCalls.push_back(Call("ToggleStripDelayUnit", {}));
}

void COutputDlg::MuteLinkMembers(int nOutput, BOOL bMute)
{
    m_standInCalls.push_back(Call("MuteLinkMembers", {nOutput, bMute}));
}

void COutputDlg::CopyToLinkMember(int nFrom, int nTo)
{
    m_standInCalls.push_back(Call("CopyToLinkMember", {nFrom, nTo}));
}

void COutputDlg::ShowLinkKey(int nOutput, int nKey)
{
    m_standInCalls.push_back(Call("ShowLinkKey", {nOutput, nKey}));
}

void COutputDlg::ShowLinkedSpeakers()
{
    m_standInCalls.push_back(Call("ShowLinkedSpeakers", {}));
}

void COutputDlg::WalkToDistancePanel()
{
    m_standInCalls.push_back(Call("WalkToDistancePanel", {}));
}
