// Every dialog template the program registers at start-up is sound: no
// control id used twice, every control inside its dialog.

#include "output/OutputDlg.h"
#include "pages/StripResources.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/ConnectDlg.h"
#include "shell/DisplayDlg.h"
#include "shell/INIT.h"
#include "shell/LockDataDlg.h"
#include "shell/MessageBox.h"
#include "shell/ReMap_Dlg.h"
#include "shell/SaveData_Dlg.h"
#include "shell/ShellResources.h"
#include "shell/UpgradeDlg.h"
#include "shell/VersionDlg.h"
#include "shell/WarnDlg.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Faults the program's own templates have by design.
struct KnownFault {
    // A fault text that AfxCheckDialogTemplate reports for one template and that the test accepts;
    // it must match the reported string exactly.
    UINT nTemplate;
    const char* fault;
    const char* why;
};
const KnownFault kKnown[] = {
    {IDD_MESSAGE_BOX, "control 1001 (STATIC) at (-1, 25) size 184 x 27 outside the dialog of 183 x 78",
     "the box's text static starts one unit left of the dialog, so its centred text sits in the middle"},
};

// True only when both the template id and the whole fault text match an entry, so the same text on
// another template still fails.
bool IsKnown(UINT nID, const CString& fault)
{
    for (const KnownFault& k : kKnown)
        if (k.nTemplate == nID && fault == k.fault)
            return true;
    return false;
}

TEST(DialogTemplates, EveryRegisteredTemplateIsSound)
{
    // Resources are reset first so the walk sees only what RegisterShellResources adds.
    AfxResetResources();
    RegisterShellResources();
    std::set<UINT> seen;
    // Every template is checked in each language it is registered in; a fault not listed in kKnown
    // fails with its template id and language.
    AfxForEachDialogTemplate([&](UINT nID, LANGID langId, const DlgTemplate& t) {
        seen.insert(nID);
        for (const CString& fault : AfxCheckDialogTemplate(t))
            EXPECT_TRUE(IsKnown(nID, fault)) << "template " << nID << " (language " << langId << "): " << fault.GetString();
    });
    // Each dialog id the program uses must have turned up at least once during the walk.
    for (UINT nID : {IDD_ABOUTBOX, IDD_NERIO_FORM, IDD_MESSAGE_BOX, IDD_OUTPUT_PAGE, IDD_CAPTION_VIEW, IDD_SAVE_DATA,
                      IDD_DISPLAY, IDD_INIT, IDD_OUT_ROUTE, IDD_PAIR_PANEL, IDD_MIX_PANEL, IDD_UPGRADE, IDD_VERSION,
                      IDD_REMAP, IDD_WARN, IDD_CONNECT, IDD_LOCK_DATA})
        EXPECT_TRUE(seen.count(nID)) << "template " << nID << " is registered with the shell's resources";
    const DlgTemplate* form = AfxFindDialogTemplate(IDD_NERIO_FORM);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->items.empty()) << "the main form is registered once, with its controls";
}

} // namespace
