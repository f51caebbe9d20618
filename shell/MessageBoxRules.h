#pragma once
// What the program's own message box shows and answers, by caption code,
// button type and language. Pure rules, so they are tested without a window.

#include "platform/core/WinTypes.h"

// Caption codes: the third argument of every message-box call.
constexpr int MSGBOX_CODE_INFO_ZH = -2;
constexpr int MSGBOX_CODE_INFO_EN = -3;
constexpr int MSGBOX_CODE_WARN_ZH = -4;
constexpr int MSGBOX_CODE_WARN_EN = -5;
constexpr int MSGBOX_CODE_INFO_DE = -6;
constexpr int MSGBOX_CODE_WARN_DE = -7;
constexpr int MSGBOX_CODE_TIMED_INFO = 2000;
constexpr int MSGBOX_CODE_TIMED_WARN = 2001;

constexpr UINT MSGBOX_TIMER_ID = 300;
// The longest period a window timer takes; longer codes are cut to it.
constexpr UINT MSGBOX_TIMER_MAX = 0x7FFFFFFFu;

constexpr UINT MSGBOX_ICON_BITS = 0xF0;
constexpr UINT MSGBOX_BUTTON_BITS = 0x0F;

enum class MessageBoxEnd { OkButton, CancelButton, Timer };
enum class MessageBoxLayout { Both, OkOnly, CancelOnly };

// Labels for the two buttons; nullptr keeps the template's label.
struct MessageBoxLabels {
    const char* pszOk = nullptr;
    const char* pszCancel = nullptr;
};

bool MessageBoxHasIcon(UINT nType);

// The caption for a code; pszGiven for 0 and every code without a caption of
// its own. nLanguage: 1 Chinese, 2 German, anything else English.
const char* MessageBoxCaption(UINT nCode, int nLanguage, const char* pszGiven);

// The code of the notice caption ("Message!") of a language.
UINT InfoCaptionCode(int nLanguage);

MessageBoxLabels MessageBoxButtonLabels(UINT nType, int nLanguage);
MessageBoxLayout MessageBoxButtonLayout(UINT nType);

// The answer a box gives when it ends this way. Never undefined: a way out
// that the type gives no answer of its own answers IDCANCEL, the OK button of
// the framework's own types IDOK.
int MessageBoxAnswer(UINT nType, MessageBoxEnd end);

// Self-closing period in ms (0: no timer). The code is read as unsigned, so
// the negative codes ask for more than a timer takes and get the maximum.
UINT MessageBoxTimerPeriod(UINT nCode);

// A type whose every way out gives the same answer: its caller need not wait.
bool MessageBoxNeedsAnswer(UINT nType);
