#pragma once
// The program's one document: it owns the parameter set and reads and writes
// the preset files of the PC. The framework's own serialisation stores and
// loads nothing; the view's preset commands call the four Serialize...File
// operations instead.

#include "model/KTV_Data.h"
#include "platform/gui/DocView.h"

class CArchive;

class CVelmarDoc : public CDocument {
    DECLARE_DYNCREATE(CVelmarDoc)
public:
    CVelmarDoc() = default;
    BOOL OnNewDocument() override;
    void Serialize(CArchive& ar) override;

    // The one parameter set; the view and the pages keep pointers to it.
    CKTV_Data* GetKtvData() { return &m_data; }

    // Storing: the file from the parameter set and the device image, taken
    // under g_sendLock (the worker reads them); always 1. Loading: the whole
    // file read and checked first, then copied into the image and unpacked
    // under g_sendLock; 0, with nothing changed, for a file that is not one
    // of its kind, ends early or cannot be read. Write errors are thrown.
    int SerializePresetFile(CArchive& ar);
    int SerializeAllFile(CArchive& ar);
    int SerializeMapFile(CArchive& ar);
    int SerializeModeFile(CArchive& ar);

private:
    CKTV_Data m_data;
};
