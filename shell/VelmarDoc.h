#pragma once
// The program's one document. Its parameter set and preset files come with
// the document work; for now it only exists so the view has a document.

#include "model/KTV_Data.h"
#include "platform/gui/DocView.h"

class CVelmarDoc : public CDocument {
    DECLARE_DYNCREATE(CVelmarDoc)
public:
    CVelmarDoc() = default;
    BOOL OnNewDocument() override;

    // The one parameter set; the view and the pages keep pointers to it.
    CKTV_Data* GetKtvData() { return &m_ktvData; }

private:
    CKTV_Data m_ktvData;
};
