#include "input/MixInPutCom.h"

IMPLEMENT_DYNAMIC(CMixInPutCom, CDialog)

CMixInPutCom::CMixInPutCom() : CDialog(IDD_INPUT_MIX_PAGE) {}

INT_PTR CMixInPutCom::DoModal()
{
    return IDCANCEL;
}
