#pragma once
// What the input pages' tests share: the program's resources, a parameter
// set with the unit connected, an application that records message boxes,
// a window standing in for the main view, and input as a user makes it.

#include "../controls/ControlTestKit.h"

#include "controls/NumEdit.h"
#include "model/AppGlobals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "platform/gui/App.h"
#include "platform/gui/Dialog.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>


class InputPageFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    CKTV_OutData& Out(int n) { return *m_data.GetOutput(n); }
    // The mix and mix-extension marks of an output: 1 group 33, 2 group 34.
    static int MixMarks(const CKTV_OutData& output);
    void ClearMarks();

    CMessageBoxRecorder m_app;
    CKTV_Data m_data;
    // Stands in for the main view: records what the pages post it.
    CRecordingParent m_view;
};

std::string TextOf(const CWnd& wnd);
// Focus into an edit (which selects its text) and type, as a keyboard does.
void TypeInto(CNumEdit& edit, const char* text);
// Up or Down in an edit through the message loop's path.
void ArrowKey(CWnd& edit, int nDelta);
// The window with its children into TEST_OUTPUT_DIR/name.
bool SavePicture(CWnd& wnd, const std::string& name);
// g_sendLock held by another thread while act runs on this one: what
// read() gives while the lock is held, and after.
template <class T>
struct LockedRead {
    T whileHeld;
    T after;
};
template <class T, class Act, class Read>
LockedRead<T> ReadWhileLocked(Act act, Read read);
// Destroys a modeless dialog the test made (if its window stands), then
// lets the messages its going posts run.
template <class Dlg>
void DestroyDialog(std::unique_ptr<Dlg>& pDlg);

#include "InputTestKit.inl"

// Runs the dialog modally; act runs once its loop turns, with the dialog
// shown, and ends it (or leaves it running for a later act).
int RunModal(CDialog& dlg, std::function<void()> act);
