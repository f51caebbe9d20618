// The speaker map of the level-and-delay page: one button and delay field
// per speaker position, the delay unit, and the speaker groups whose linked
// delays step together, each member from its own value in its own unit.

#include "input/ChildRect.h"
#include "input/LevelDelayLayout.h"
#include "input/Level_Delay_Dlg.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/SpeakerTypes.h"
#include "model/ValueTables.h"
#include "pages/DistanceUnit.h"
#include "pages/NumericField.h"

#include <algorithm>

namespace {

// Per speaker type 1..24: button index (from 6040), field index (from
// 6000/6020) and speaker face.
struct PositionInfo {
    int nButton;
    int nField;
    int nIcon;
};
// Row 0 is unused, so a speaker type indexes its row directly. Every type has its own button, but
// types 2, 4, 5 and 6 share field 1 and types 20 and 21 share field 7.
constexpr PositionInfo POSITION_TABLE[25] = {
    {-1, -1, -1},
    {0, 0, ICON_TWEETER_L},   {1, 1, ICON_MID_L},       {2, 2, ICON_WOOFER_L},    {3, 1, ICON_MID_L},
    {4, 1, ICON_MID_L},       {5, 1, ICON_MID_L},       {6, 3, ICON_TWEETER_R},   {7, 4, ICON_MID_R},
    {8, 5, ICON_WOOFER_R},    {9, 4, ICON_MID_R},       {10, 4, ICON_MID_R},      {11, 4, ICON_MID_R},
    {15, 8, ICON_TWEETER_L},  {16, 9, ICON_WOOFER_L},   {17, 9, ICON_WOOFER_L},   {18, 10, ICON_TWEETER_R},
    {19, 11, ICON_WOOFER_R},  {20, 11, ICON_WOOFER_R},  {12, 6, ICON_TWEETER_C},  {13, 7, ICON_WOOFER_C},
    {14, 7, ICON_WOOFER_C},   {21, 12, ICON_SUB_L},     {22, 13, ICON_SUB_R},     {23, 14, ICON_SUB},
};

// Button 6052/6053 and edit 6006/6007: the centre controls the spots hold.
constexpr int CENTRE_TWEETER_BUTTON = 12;
constexpr int CENTRE_WOOFER_BUTTON = 13;
constexpr int CENTRE_FULL_BUTTON = 14;
constexpr int CENTRE_TWEETER_FIELD = 6;
constexpr int CENTRE_WOOFER_FIELD = 7;

// Group link buttons by group (front groups by kind 1..4), as indexes from
// 6800.
constexpr int LINK_CENTRE = 10;
// A front group's link button by kind: for example, kind 1 uses button 1 and kind 4 uses button 0.
constexpr int LINK_FRONT_LEFT[4] = {1, 2, 3, 0};
constexpr int LINK_FRONT_RIGHT[4] = {5, 6, 7, 4};
constexpr int LINK_REAR_LEFT = 8;
constexpr int LINK_REAR_RIGHT = 9;
constexpr int LINK_SUBWOOFERS = 11;

void MoveTo(CWnd& wnd, const CRect& spot)
{
    // Moves a control without changing its size, z-order or activation.
    wnd.SetWindowPos(nullptr, spot.left, spot.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int PositionButtonOfType(int nType)
{
    // Any type outside 1..24 gives -1, meaning no button.
    return nType >= 1 && nType <= 24 ? POSITION_TABLE[nType].nButton : -1;
}

int PositionFieldOfType(int nType)
{
    return nType >= 1 && nType <= 24 ? POSITION_TABLE[nType].nField : -1;
}

int SpeakerGroupOfType(int nType)
{
    // Types 6, 12, 15, 18, 21 and 24, and anything outside 1..24, belong to no group and give -1.
    if (nType == 19 || nType == 20)
        return GROUP_CENTRE;
    if (nType >= 1 && nType <= 5)
        return GROUP_FRONT_LEFT;
    if (nType >= 7 && nType <= 11)
        return GROUP_FRONT_RIGHT;
    if (nType == 13 || nType == 14)
        return GROUP_REAR_LEFT;
    if (nType == 16 || nType == 17)
        return GROUP_REAR_RIGHT;
    if (nType == 22 || nType == 23)
        return GROUP_SUBWOOFERS;
    return -1;
}

int* CLevel_Delay_Dlg::GroupState(int nGroup) const
{
    SpeakerGroupIndex& g = g_speakerGroups;
    // nGroup indexes this array directly, so it must lie in 0..SPEAKER_GROUP_COUNT - 1, with the
    // GROUP_ constants in this order.
    int* states[SPEAKER_GROUP_COUNT] = {&g.m_nCentreState,   &g.m_nFrontLeftState, &g.m_nFrontRightState,
                                        &g.m_nRearLeftState, &g.m_nRearRightState, &g.m_nSubState};
    return states[nGroup];
}

const int* CLevel_Delay_Dlg::GroupMembers(int nGroup) const
{
    const SpeakerGroupIndex& g = g_speakerGroups;
    // Each member list holds output indexes, with -1 for an empty slot; callers read LD_OUTPUTS
    // entries of it.
    const int* members[SPEAKER_GROUP_COUNT] = {g.m_nCentreOutputs,   g.m_nFrontLeftOutputs, g.m_nFrontRightOutputs,
                                               g.m_nRearLeftOutputs, g.m_nRearRightOutputs, g.m_nSubOutputs};
    return members[nGroup];
}

int CLevel_Delay_Dlg::GroupLinkButton(int nGroup) const
{
    // The front groups' button depends on the group's kind, and a kind outside 1..4 shows no
    // button.
    auto byKind = [](const int (&buttons)[4], int nKind) { return nKind >= 1 && nKind <= 4 ? buttons[nKind - 1] : -1; };
    switch (nGroup) {
    case GROUP_CENTRE: return LINK_CENTRE;
    case GROUP_FRONT_LEFT: return byKind(LINK_FRONT_LEFT, g_speakerGroups.m_nFrontLeftKind);
    case GROUP_FRONT_RIGHT: return byKind(LINK_FRONT_RIGHT, g_speakerGroups.m_nFrontRightKind);
    case GROUP_REAR_LEFT: return LINK_REAR_LEFT;
    case GROUP_REAR_RIGHT: return LINK_REAR_RIGHT;
    case GROUP_SUBWOOFERS: return LINK_SUBWOOFERS;
    default: return -1;
    }
}

void CLevel_Delay_Dlg::InitSpeakerMap()
{
    for (int t = 1; t <= 24; ++t) {
        const PositionInfo& p = POSITION_TABLE[t];
        // A speaker face k's normal, hover and down images lie at IDB_LD_POSITION_FIRST + 3k
        // onward; a pressed button shows the down image in every state.
        const UINT n = IDB_LD_POSITION_FIRST + static_cast<UINT>(3 * p.nIcon);
        CBtnPng& button = m_btnPosition[p.nButton];
        button.SetPngImages(n, n + 1, n + 2);
        button.SetCheckedPngImages(n + 2, n + 2, n + 2);
        button.EnableMoveNotify(TRUE);
    }
    CWnd* centre[4] = {&m_btnPosition[CENTRE_TWEETER_BUTTON], &m_btnPosition[CENTRE_WOOFER_BUTTON],
                       &m_editPosition[CENTRE_TWEETER_FIELD], &m_editPosition[CENTRE_WOOFER_FIELD]};
    for (int i = 0; i < 4; ++i) {
        const CRect rc = ChildRectIn(*this, *centre[i]);
        // Pairs of spots: 0/1 the centre tweeter button, 2/3 the centre woofer button, 4/5 the
        // tweeter field, 6/7 the woofer field. Both of a pair start at the control's template
        // place; the even one is used when both centre speakers are shown, the odd one when one
        // stands alone.
        m_centreSpot[2 * i] = m_centreSpot[2 * i + 1] = rc;
    }
    // All link buttons share one image set: released at IDB_LD_LINK_FIRST..+2 and pressed at
    // +3..+5.
    for (int g = 0; g < LD_GROUP_LINKS; ++g) {
        const UINT n = IDB_LD_LINK_FIRST;
        m_btnGroupLink[g].SetPngImages(n, n + 1, n + 2);
        m_btnGroupLink[g].SetCheckedPngImages(n + 3, n + 4, n + 5);
    }
    for (int j = 0; j < LD_POSITION_FIELDS; ++j) {
        CNumEdit& edit = m_editPosition[j];
        edit.CreateSpinButton(IDC_LD_POSITION_STEP_FIRST + static_cast<UINT>(j));
        edit.GetSpinButton().SetBitmaps(IDB_LD_STEP_ZONES, IDB_LD_STEP_ZONES + 1, IDB_LD_STEP_ZONES + 2,
                                        IDB_LD_STEP_ZONES + 3);
        edit.SetSpinBuddy(IDC_LD_POSITION_SPIN_FIRST + static_cast<UINT>(j), &m_spinPosition[j]);
        // The field shows the distance unit chosen (ms, cm, inch), if any.
        const int nType = g_nDistanceUnit >= 1 && g_nDistanceUnit <= 3 ? g_nDistanceUnit - 1 : edit.GetType();
        BindNumericField({nType, 0.0, 0.0, "", 0, LD_DELAY_MAX, 10}, edit, m_spinPosition[j]);
        m_spinPosition[j].SetValueType(NUM_SPIN_DELAY);
        // Each field starts at 0 until RefreshSpeakerMap loads the outputs' delays.
        edit.SetValue(0);
    }
}

void CLevel_Delay_Dlg::RefreshSpeakerMap()
{
    // Read-only is cleared on every field first, so ShowGroupLinks can set it again just for the
    // linked groups.
    for (CNumEdit& edit : m_editPosition) {
        edit.ShowWindow(SW_HIDE);
        edit.SetReadOnly(FALSE);
    }
    for (CBtnPng& button : m_btnPosition) {
        button.ShowWindow(SW_HIDE);
        button.SetCheck(FALSE);
    }
    // Outputs are placed in index order, and the centre layout depends on which centre button is
    // already visible. Each delay is clamped to 0..LD_DELAY_MAX before it is shown.
    for (int k = 0; k < LD_OUTPUTS; ++k) {
        AssignPosition(GetOutputSpeakerType(k), k);
        if (m_position[k].pSpin)
            m_position[k].pSpin->SetPos(std::clamp<int>(m_pKtvData->GetOutput(k)->GetDelay(), 0, LD_DELAY_MAX));
    }
    ShowGroupLinks();
    SetDelayUnit(g_nDistanceUnit);
}

void CLevel_Delay_Dlg::AssignPosition(int nType, int nOutput)
{
    const int nButton = PositionButtonOfType(nType);
    // A type without a button clears the output's controls only for the null type; any other such
    // type leaves its earlier controls in place.
    if (nButton < 0) {
        if (nType == SPEAKER_TYPE_NULL)
            m_position[nOutput] = PositionControls{};
        return;
    }
    const int nField = PositionFieldOfType(nType);
    CNumEdit& edit = m_editPosition[nField];
    CNumSpin& spin = m_spinPosition[nField];
    CBtnPng& button = m_btnPosition[nButton];
    // The output's index is stored in the spin, where StoredOutput reads it back; when types share
    // a field, the last output placed there wins.
    spin.SetUserData(nOutput);
    edit.ShowWindow(SW_SHOW);
    m_position[nOutput] = PositionControls{&edit, &spin, &button};

    CBtnPng& tweeter = m_btnPosition[CENTRE_TWEETER_BUTTON];
    CBtnPng& woofer = m_btnPosition[CENTRE_WOOFER_BUTTON];
    auto bothCentres = [&] {
        MoveTo(tweeter, m_centreSpot[0]);
        MoveTo(woofer, m_centreSpot[2]);
        MoveTo(m_editPosition[CENTRE_TWEETER_FIELD], m_centreSpot[4]);
        MoveTo(m_editPosition[CENTRE_WOOFER_FIELD], m_centreSpot[6]);
    };
    switch (nType) {
    case SPEAKER_TYPE_CENTER_TWEETER:
        // The tweeter stands alone at its odd spots unless the woofer button is already shown, in
        // which case both buttons and both fields go to their shared spots.
        if (woofer.IsWindowVisible()) {
            bothCentres();
        } else {
            MoveTo(tweeter, m_centreSpot[1]);
            MoveTo(edit, m_centreSpot[5]);
        }
        break;
    case SPEAKER_TYPE_CENTER_WOOFER:
        if (tweeter.IsWindowVisible()) {
            bothCentres();
        } else {
            MoveTo(woofer, m_centreSpot[3]);
            MoveTo(edit, m_centreSpot[7]);
        }
        break;
    // The full-range centre moves both centre buttons to their shared spots and puts its field at
    // the woofer field's shared spot.
    case SPEAKER_TYPE_CENTER_FULL:
        MoveTo(tweeter, m_centreSpot[0]);
        MoveTo(woofer, m_centreSpot[2]);
        MoveTo(edit, m_centreSpot[7]);
        break;
    default:
        break;
    }
    button.ShowWindow(SW_SHOW);
}

void CLevel_Delay_Dlg::CheckPositionButton(int nOutput, BOOL bCheck)
{
    // An output whose type has no button leaves everything as it is.
    const int nButton = PositionButtonOfType(GetOutputSpeakerType(nOutput));
    if (nButton >= 0)
        m_btnPosition[nButton].SetCheck(bCheck);
}

void CLevel_Delay_Dlg::SelectOutput(int nOutput)
{
    // The previous output's button and the buttons of outputs sharing its non-zero link key are
    // released; the new output's linked buttons are not pressed here.
    if (m_nSelectedOutput >= 0 && m_nSelectedOutput < LD_OUTPUTS) {
        const int nKey = g_outputLinkKey[m_nSelectedOutput];
        CheckPositionButton(m_nSelectedOutput, FALSE);
        for (int i = 0; i < LD_OUTPUTS; ++i)
            if (i != m_nSelectedOutput && nKey != 0 && g_outputLinkKey[i] == nKey)
                CheckPositionButton(i, FALSE);
    }
    if (nOutput < 0) {
        // Cleared: a later choice of the same output presses it again.
        m_nSelectedOutput = -1;
        return;
    }
    m_nSelectedOutput = nOutput;
    CheckPositionButton(nOutput, TRUE);
}

void CLevel_Delay_Dlg::SelectOutputIfNew(int nOutput)
{
    if (nOutput != m_nSelectedOutput)
        SelectOutput(nOutput);
}

int CLevel_Delay_Dlg::StoredOutput(const CNumSpin& spin) const
{
    // Gives the output index AssignPosition stored in the spin.
    return spin.GetUserData();
}

void CLevel_Delay_Dlg::OnPositionButton(UINT nID)
{
    const int nButton = static_cast<int>(nID - IDC_LD_POSITION_BUTTON_FIRST);
    // Each output placed on this button is selected in turn and its field focused, so when several
    // share it the last one stays selected.
    for (int k = 0; k < LD_OUTPUTS; ++k) {
        const PositionControls& p = m_position[k];
        if (p.pButton != &m_btnPosition[nButton])
            continue;
        SelectOutput(StoredOutput(*p.pSpin));
        p.pEdit->SetFocus();
    }
}

void CLevel_Delay_Dlg::OnPositionDelay(UINT nID)
{
    const int j = static_cast<int>(nID >= IDC_LD_POSITION_SPIN_FIRST ? nID - IDC_LD_POSITION_SPIN_FIRST
                                                                     : nID - IDC_LD_POSITION_EDIT_FIRST);
    m_nPositionOutput = StoredOutput(m_spinPosition[j]);
    // Stored indexes outside 0..LD_OUTPUTS - 1 are ignored.
    if (m_nPositionOutput >= 0 && m_nPositionOutput < LD_OUTPUTS)
        CommitPositionDelay(m_nPositionOutput);
}

void CLevel_Delay_Dlg::CommitPositionDelay(int nOutput)
{
    CNumSpin* pSpin = m_position[nOutput].pSpin;
    m_pOutput = m_pKtvData ? m_pKtvData->GetOutput(nOutput) : nullptr;
    if (!pSpin || !m_pOutput)
        return;
    // Reads the delay from the output's own spin and writes it only if it changed; the output is
    // selected either way.
    m_nDelay = pSpin->GetPos();
    if (m_nDelay != m_pOutput->GetDelay())
        m_pOutput->SetDelay(static_cast<short>(m_nDelay));
    SelectOutput(nOutput);
}

LRESULT CLevel_Delay_Dlg::OnSpinDelta(WPARAM wParam, LPARAM lParam)
{
    const UINT nSpin = static_cast<UINT>(wParam);
    // Only the position spins are handled; wParam is the spin id and lParam the step count.
    if (nSpin < IDC_LD_POSITION_SPIN_FIRST || nSpin >= IDC_LD_POSITION_SPIN_FIRST + LD_POSITION_FIELDS)
        return 0;
    m_nPositionOutput = StoredOutput(m_spinPosition[nSpin - IDC_LD_POSITION_SPIN_FIRST]);
    const int nGroup = SpeakerGroupOfType(GetOutputSpeakerType(m_nPositionOutput));
    // Steps spread only in a linked group, state 1. The output whose spin moved is left out, since
    // its own spin already holds the new value.
    if (nGroup < 0 || *GroupState(nGroup) != 1)
        return 0;
    const int* pMembers = GroupMembers(nGroup);
    for (int m = 0; m < LD_OUTPUTS; ++m)
        if (pMembers[m] >= 0 && pMembers[m] != m_nPositionOutput)
            StepPositionDelay(pMembers[m], static_cast<int>(lParam));
    return 0;
}

void CLevel_Delay_Dlg::StepPositionDelay(int nOutput, int nSteps)
{
    // A member typed after the last refresh has no field yet: it is skipped.
    CNumSpin* pSpin = nOutput >= 0 && nOutput < LD_OUTPUTS ? m_position[nOutput].pSpin : nullptr;
    m_pOutput = pSpin && m_pKtvData ? m_pKtvData->GetOutput(nOutput) : nullptr;
    if (!m_pOutput)
        return;
    int v = pSpin->GetPos();
    // Milliseconds add the steps directly, while centimetres and inches go through their step
    // helpers; any other type keeps the value. For example, 5 ms stepped by -10 gives -5, which
    // the clamp turns into 0.
    switch (pSpin->GetBuddyType()) {
    case NUM_TYPE_DELAY_MS: v += nSteps; break;
    case NUM_TYPE_DELAY_CM: v = DelayStepCm(v, nSteps); break;
    case NUM_TYPE_DELAY_INCH: v = DelayStepInch(v, nSteps); break;
    default: break;
    }
    v = std::clamp(v, 0, LD_DELAY_MAX);
    // An unchanged delay writes neither the model nor the spin.
    if (v == m_pOutput->GetDelay())
        return;
    m_pOutput->SetDelay(static_cast<short>(v));
    pSpin->SetPos(v);
}

void CLevel_Delay_Dlg::SetGroupReadOnly(const int* pMembers, BOOL bReadOnly)
{
    // Skips empty slots, indexes out of range and outputs without a field.
    for (int i = 0; i < LD_OUTPUTS; ++i)
        if (pMembers[i] >= 0 && pMembers[i] < LD_OUTPUTS && m_position[pMembers[i]].pEdit)
            m_position[pMembers[i]].pEdit->SetReadOnly(bReadOnly);
}

void CLevel_Delay_Dlg::ShowGroupLinks()
{
    const int groups[SPEAKER_GROUP_COUNT][4] = {{LINK_CENTRE, -1, -1, -1},
                                                {0, 1, 2, 3},
                                                {4, 5, 6, 7},
                                                {LINK_REAR_LEFT, -1, -1, -1},
                                                {LINK_REAR_RIGHT, -1, -1, -1},
                                                {LINK_SUBWOOFERS, -1, -1, -1}};
    for (int g = 0; g < SPEAKER_GROUP_COUNT; ++g) {
        // All of a group's link buttons are hidden first; for the front groups that is all four
        // kinds, so only the current kind's button shows again.
        for (int b : groups[g])
            if (b >= 0)
                m_btnGroupLink[b].ShowWindow(SW_HIDE);
        const int nState = *GroupState(g);
        // A group state other than 0 or 1 leaves its link hidden and its fields writable.
        if (nState != 0 && nState != 1)
            continue;
        const int nButton = GroupLinkButton(g);
        if (nButton >= 0) {
            m_btnGroupLink[nButton].SetCheck(nState == 1);
            m_btnGroupLink[nButton].ShowWindow(SW_SHOW);
        }
        if (nState == 1)
            SetGroupReadOnly(GroupMembers(g), TRUE);
    }
}

void CLevel_Delay_Dlg::OnGroupLinkButton(UINT nID)
{
    const int nButton = static_cast<int>(nID - IDC_LD_GROUP_LINK_FIRST);
    int nGroup = -1;
    // Button 10 is the centre, 0..3 front left, 4..7 front right, 8 rear left, 9 rear right, and
    // anything else the subwoofers.
    if (nButton == LINK_CENTRE)
        nGroup = GROUP_CENTRE;
    else if (nButton <= 3)
        nGroup = GROUP_FRONT_LEFT;
    else if (nButton <= 7)
        nGroup = GROUP_FRONT_RIGHT;
    else if (nButton == LINK_REAR_LEFT)
        nGroup = GROUP_REAR_LEFT;
    else if (nButton == LINK_REAR_RIGHT)
        nGroup = GROUP_REAR_RIGHT;
    else
        nGroup = GROUP_SUBWOOFERS;
    int& nState = *GroupState(nGroup);
    // Toggles between 0 and 1; any other value also becomes 0. The members' fields turn read-only
    // while the group is linked.
    nState = !nState;
    SetGroupReadOnly(GroupMembers(nGroup), nState);
    const int nShown = GroupLinkButton(nGroup);
    if (nShown >= 0)
        m_btnGroupLink[nShown].SetCheck(nState == 1);
    SelectOutput(-1);
}

void CLevel_Delay_Dlg::SetDelayUnit(int nUnit)
{
    // The old unit's button is released first. A unit outside 1..3 is still stored, but no button
    // is pressed and the fields keep their type.
    if (g_nDistanceUnit >= 1 && g_nDistanceUnit <= 3)
        m_btnUnit[g_nDistanceUnit - 1].SetCheck(FALSE);
    g_nDistanceUnit = nUnit;
    if (nUnit < 1 || nUnit > 3)
        return;
    m_btnUnit[nUnit - 1].SetCheck(TRUE);
    // Only the display changes; the spins' stored positions stay as they are.
    for (CNumEdit& edit : m_editPosition) {
        edit.SetType(nUnit - 1, "");
        edit.Redisplay();
    }
}

void CLevel_Delay_Dlg::OnUnitButton(UINT nID)
{
    // Unit button ids are taken to run ms, cm, inch from IDC_LD_UNIT_MS, giving units 1..3.
    const int nUnit = static_cast<int>(nID - IDC_LD_UNIT_MS) + 1;
    // The pressed state (1 or 0) against the unit number: equal only for the
    // ms button while milliseconds are in force.
    if (m_btnUnit[nUnit - 1].GetCheck() == g_nDistanceUnit)
        return;
    SetDelayUnit(nUnit);
    SelectOutput(-1);
}
