#pragma once
// The program's one document. Its parameter set and preset files come with
// the document work; for now it only exists so the view has a document.

#include "platform/gui/DocView.h"

class CVelmarDoc : public CDocument {
    DECLARE_DYNCREATE(CVelmarDoc)
public:
    CVelmarDoc() = default;
    BOOL OnNewDocument() override;
};
