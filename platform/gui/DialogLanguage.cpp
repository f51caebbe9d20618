// Qt's own translations, installed with the program's language.

#include "platform/gui/DialogLanguage.h"

#include "platform/core/CodePage.h"
#include "platform/gui/Wnd.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// Never destroyed: the application object, which holds the installed
// translator, may outlive this file's statics.
std::unique_ptr<QTranslator>& installed()
{
    static auto* translator = new std::unique_ptr<QTranslator>;
    return *translator;
}

} // namespace

BOOL AfxSetToolkitDialogLanguage(LANGID wLanguage)
{
    if (installed()) {
        QCoreApplication::removeTranslator(installed().get());
        installed().reset();
    }
    const char* pszCatalogue = wLanguage == LCID_CHINESE_PRC ? "qtbase_zh_CN"
                               : wLanguage == LCID_GERMAN    ? "qtbase_de"
                                                             : nullptr;
    if (!pszCatalogue)
        return TRUE;
    AfxEnsureGuiApplication();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromLatin1(pszCatalogue), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return FALSE;
    QCoreApplication::installTranslator(translator.get());
    installed() = std::move(translator);
    return TRUE;
}
