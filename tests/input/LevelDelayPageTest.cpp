// The level-and-delay page: master, input and output levels into the model
// and the system bytes, the outputs' on and phase buttons, input columns by
// layout and AUX mode, the input choice shared with the input page, the
// keyboard walk, and the page in three languages.

#include "LevelDelayFixture.h"

#include "input/InPutDlg.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"

namespace {

using LevelDelayPageTest = LevelDelayFixture;

TEST_F(LevelDelayPageTest, RendersInEveryLanguage)
{
    g_bAnyOutputLinked = 1;
    g_outputLinkKey[0] = g_outputLinkKey[1] = 3;
    m_data.GetOutput(2)->SetDelay(240);
    g_nSelectedInput = 3;
    g_inputSetup[INPUT_SETUP_LAYOUT] = 3;
    Open();
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        Page().SetLanguageSkin();
        Page().RefreshPage();
        Page().RefreshInputButtons();
        EXPECT_TRUE(SavePicture(Page(), "level-delay-" + std::to_string(nLanguage) + ".png"));
    }
}

}  // namespace
