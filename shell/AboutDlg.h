#pragma once
// The about box (dialog 100), titled in the interface language.

#include "platform/gui/Dialog.h"

class CAboutDlg : public CDialog {
public:
    CAboutDlg();
    BOOL OnInitDialog() override;
};
