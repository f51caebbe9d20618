#pragma once
// The port lists of the update and connection dialogs: the PC's COM ports
// by their shown names, and the port the list selects.

#include "platform/core/CString.h"

class CComboBox;

// Fills the list without dropping busy ports. strPort stays selected when
// an entry starts with it (case aside); else the first USB port, else the
// first entry is selected and becomes strPort. No port: "NULL" alone.
void FillComPortList(CComboBox& combo, CString& strPort);
