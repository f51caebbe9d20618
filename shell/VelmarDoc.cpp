#include "shell/VelmarDoc.h"

IMPLEMENT_DYNCREATE(CVelmarDoc, CDocument)

BOOL CVelmarDoc::OnNewDocument()
{
    return CDocument::OnNewDocument();
}
