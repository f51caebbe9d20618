// The toolkit's own dialogs follow the program's language.

#include "GuiTestSupport.h"

#include "platform/gui/DialogLanguage.h"

#include <QCoreApplication>

namespace {

// Each case switches the toolkit's dialog language, then reads the file dialog's "Save As" text;
// the later cases expect the untranslated text, so an earlier translation must not linger after
// switching away.
TEST(DialogLanguage, FileDialogTextsFollowTheLanguageAndBack)
{
    const struct {
        LANGID wLanguage;
        const char* saveAs;
    } cases[] = {{0x0407, "Speichern unter"}, {0x0804, "另存为"}, {0x0409, "Save As"}, {0x0C0C, "Save As"}};
    for (const auto& c : cases) {
        EXPECT_TRUE(AfxSetToolkitDialogLanguage(c.wLanguage)) << std::hex << c.wLanguage;
        EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Save As").toStdString(), c.saveAs)
            << std::hex << c.wLanguage;
    }
}

}  // namespace
