// Calls of the strips' link-group button and menu into the page that the
// strip messages and link groups will answer; until then each is recorded
// in m_standInCalls by name and arguments.

#include "output/OutputDlg.h"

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
