/*
 * Turns a button type, a caption code and a language into what the message box shows and answers.
 * The type splits into icon bits and button bits. Any icon bit keeps the template's labels, shows
 * both buttons and answers IDOK or IDCANCEL. Otherwise the button bits pick the labels, the layout
 * and the answers. A language maps to a table index: 0 English, 1 Chinese, 2 German.
 */
#include "shell/MessageBoxRules.h"

namespace {

// The dialog result values of IDOK, IDCANCEL, IDYES and IDNO.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;

// Indexed by LanguageIndex: English, Chinese, German.
constexpr const char* kInfo[3] = {"Message!", "提示", "Nachricht!"};
constexpr const char* kWarn[3] = {"Warning", "警告", "Achtung!"};

int LanguageIndex(int nLanguage)
{
    // Example: 2 stays 2, while 5 and -1 become 0.
    return nLanguage == 1 || nLanguage == 2 ? nLanguage : 0;
}

}  // namespace

bool MessageBoxHasIcon(UINT nType)
{
    return (nType & MSGBOX_ICON_BITS) != 0;
}

const char* MessageBoxCaption(UINT nCode, int nLanguage, const char* pszGiven)
{
    // Cast to int so that the negative codes, which arrive as large unsigned values, match their
    // cases.
    switch (static_cast<int>(nCode)) {
    case MSGBOX_CODE_INFO_ZH: return kInfo[1];
    case MSGBOX_CODE_INFO_EN: return kInfo[0];
    case MSGBOX_CODE_INFO_DE: return kInfo[2];
    case MSGBOX_CODE_WARN_ZH: return kWarn[1];
    case MSGBOX_CODE_WARN_EN: return kWarn[0];
    case MSGBOX_CODE_WARN_DE: return kWarn[2];
    // The two timed codes follow the interface language; the others carry their language in the
    // code.
    case MSGBOX_CODE_TIMED_INFO: return kInfo[LanguageIndex(nLanguage)];
    case MSGBOX_CODE_TIMED_WARN: return kWarn[LanguageIndex(nLanguage)];
    default: return pszGiven;
    }
}

UINT InfoCaptionCode(int nLanguage)
{
    constexpr int codes[3] = {MSGBOX_CODE_INFO_EN, MSGBOX_CODE_INFO_ZH, MSGBOX_CODE_INFO_DE};
    // The table is in LanguageIndex order. Example: language 1 gives MSGBOX_CODE_INFO_ZH (-2),
    // returned as its unsigned value.
    return static_cast<UINT>(codes[LanguageIndex(nLanguage)]);
}

MessageBoxLabels MessageBoxButtonLabels(UINT nType, int nLanguage)
{
    // Icon types keep both of the template's labels.
    if (MessageBoxHasIcon(nType))
        return {};
    const int lang = LanguageIndex(nLanguage);
    switch (nType & MSGBOX_BUTTON_BITS) {
    // Type 0 relabels only OK; the layout hides Cancel.
    case 0: {
        constexpr const char* ok[3] = {"OK", "确定", "Ja"};
        return {ok[lang], nullptr};
    }
    case 1: {
        constexpr const char* ok[3] = {"OK", "确定", "Ja"};
        constexpr const char* cancel[3] = {"Cancel", "取消", "Abbrechen"};
        return {ok[lang], cancel[lang]};
    }
    // Type 4 relabels OK as the yes answer and Cancel as the no answer.
    case 4: {
        constexpr const char* yes[3] = {"YES", "是", "Ja"};
        constexpr const char* no[3] = {"NO", "否", "Nein"};
        return {yes[lang], no[lang]};
    }
    // Type 6 relabels only Cancel, the one button its layout keeps.
    case 6: {
        constexpr const char* quit[3] = {"Quit", "退出", "Abbrechen"};
        return {nullptr, quit[lang]};
    }
    // Other button bits keep the template's labels.
    default:
        return {};
    }
}

MessageBoxLayout MessageBoxButtonLayout(UINT nType)
{
    if (MessageBoxHasIcon(nType))
        return MessageBoxLayout::Both;
    switch (nType & MSGBOX_BUTTON_BITS) {
    case 0: return MessageBoxLayout::OkOnly;
    case 6: return MessageBoxLayout::CancelOnly;
    default: return MessageBoxLayout::Both;
    }
}

int MessageBoxAnswer(UINT nType, MessageBoxEnd end)
{
    // Cancel and Timer both count as not OK.
    const bool ok = end == MessageBoxEnd::OkButton;
    if (MessageBoxHasIcon(nType))
        return ok ? kIdOk : kIdCancel;
    switch (nType & MSGBOX_BUTTON_BITS) {
    // Type 0 answers IDOK for every way out, and type 6 answers IDCANCEL for every way out.
    case 0: return kIdOk;
    case 1: return ok ? kIdOk : kIdCancel;
    case 4: return ok ? kIdYes : kIdNo;
    case 6: return kIdCancel;
    default: return ok ? kIdOk : kIdCancel;
    }
}

UINT MessageBoxTimerPeriod(UINT nCode)
{
    // Example: code 2000 gives 2000 ms. Code 0 gives 0, but the dialog starts a timer only for a
    // non-zero code.
    return nCode > MSGBOX_TIMER_MAX ? MSGBOX_TIMER_MAX : nCode;
}

bool MessageBoxNeedsAnswer(UINT nType)
{
    // True for any icon bit or any non-zero button bits; only a plain type 0 returns false.
    return MessageBoxHasIcon(nType) || (nType & MSGBOX_BUTTON_BITS) != 0;
}
