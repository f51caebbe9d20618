// Classes not built yet.
#include "platform/gui/WndImpl.h"
void AfxRegisterEditClass() {}
void AfxRegisterComboBoxClass() {}
void AfxRegisterListBoxClass() {}
void AfxRegisterProgressClass() {}
void AfxRegisterTabClass() {}
