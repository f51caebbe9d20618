#pragma once
// The input-mix page (dialog 1014), run modally by the main view. Until the
// page arrives its run ends at once with Cancel.

#include "platform/gui/Dialog.h"

class CKTV_Data;

constexpr UINT IDD_INPUT_MIX_PAGE = 1014;

class CMixInPutCom : public CDialog {
    DECLARE_DYNAMIC(CMixInPutCom)
public:
    CMixInPutCom();
    INT_PTR DoModal() override;

    CWnd* m_pView = nullptr;
    CKTV_Data* m_pKtvData = nullptr;
};
