/*
 * Table tests for the functions that decide a message box's caption, button labels, button layout,
 * answer, self-closing period and whether it needs an answer, from its type, code and language. No
 * window is made. A null label means the dialog template's own text stays. A code without a
 * caption of its own returns the given caption. Language 0 reads English, 1 Chinese and 2 German,
 * and a language outside these (7, 9) falls back to English.
 */
#include "shell/MessageBoxRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A null result prints as "(template)", so the tables can name the case where the template's text
// is kept.
std::string Str(const char* p)
{
    return p ? p : "(template)";
}

struct CaptionCase {
    int code;
    int language;
    const char* expected;
};

TEST(MessageBoxRules, CaptionByCodeAndLanguage)
{
    // Codes -2 to -7 fix both the kind and the language, whatever language is passed: {-2, 0}
    // gives "提示" although language is 0. Codes 2000 (information) and 2001 (warning) follow the
    // language argument. Codes -1, -8, 1999 and 61704 return the given "Nerio".
    const CaptionCase cases[] = {
        {0, 1, "Nerio"},
        {-2, 0, "提示"},        {-3, 1, "Message!"},   {-6, 0, "Nachricht!"},
        {-4, 2, "警告"},        {-5, 1, "Warning"},    {-7, 0, "Achtung!"},
        {2000, 1, "提示"},      {2000, 2, "Nachricht!"}, {2000, 0, "Message!"}, {2000, 7, "Message!"},
        {2001, 1, "警告"},      {2001, 2, "Achtung!"}, {2001, 0, "Warning"},
        // Codes without a caption of their own keep the given one.
        {-1, 1, "Nerio"},       {-8, 2, "Nerio"},      {1999, 0, "Nerio"}, {61704, 0, "Nerio"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Str(MessageBoxCaption(static_cast<UINT>(c.code), c.language, "Nerio")), c.expected)
            << "code " << c.code << " language " << c.language;
}

TEST(MessageBoxRules, NoticeCaptionCodeOfEachLanguage)
{
    // InfoCaptionCode turns a language into a code whose caption is that language's information
    // caption, even though language 0 is passed here. Language 7 gets the English one.
    const struct {
        int language;
        const char* expected;
    } cases[] = {{0, "Message!"}, {1, "提示"}, {2, "Nachricht!"}, {7, "Message!"}};
    for (const auto& c : cases)
        EXPECT_EQ(Str(MessageBoxCaption(InfoCaptionCode(c.language), 0, "Nerio")), c.expected) << c.language;
}

struct LabelCase {
    UINT type;
    int language;
    const char* ok;
    const char* cancel;
    MessageBoxLayout layout;
};

TEST(MessageBoxRules, ButtonLabelsAndLayoutByTypeAndLanguage)
{
    using L = MessageBoxLayout;
    // Only types 0, 1, 4 and 6 get labels by language. Type 0 shows OK alone, and its German label
    // is "Ja". Type 6 shows Cancel alone. Types 3 and 15, and any type with icon bits, keep both
    // template labels and the Both layout.
    const LabelCase cases[] = {
        {0, 0, "OK", "(template)", L::OkOnly},
        {0, 1, "确定", "(template)", L::OkOnly},
        {0, 2, "Ja", "(template)", L::OkOnly},  // the German single button reads "Ja"
        {1, 0, "OK", "Cancel", L::Both},
        {1, 1, "确定", "取消", L::Both},
        {1, 2, "Ja", "Abbrechen", L::Both},
        {4, 0, "YES", "NO", L::Both},
        {4, 1, "是", "否", L::Both},
        {4, 2, "Ja", "Nein", L::Both},
        {6, 0, "(template)", "Quit", L::CancelOnly},
        {6, 1, "(template)", "退出", L::CancelOnly},
        {6, 2, "(template)", "Abbrechen", L::CancelOnly},
        {6, 9, "(template)", "Quit", L::CancelOnly},
        {3, 1, "(template)", "(template)", L::Both},
        {15, 0, "(template)", "(template)", L::Both},
        // The framework's messages carry icon bits and keep the template.
        {0x10, 1, "(template)", "(template)", L::Both},
        {0x34, 2, "(template)", "(template)", L::Both},
    };
    for (const auto& c : cases) {
        const MessageBoxLabels labels = MessageBoxButtonLabels(c.type, c.language);
        EXPECT_EQ(Str(labels.pszOk), c.ok) << "type " << c.type << " language " << c.language;
        EXPECT_EQ(Str(labels.pszCancel), c.cancel) << "type " << c.type << " language " << c.language;
        EXPECT_EQ(MessageBoxButtonLayout(c.type), c.layout) << "type " << c.type;
    }
}

struct AnswerCase {
    UINT type;
    int ok, cancel, timer;
};

TEST(MessageBoxRules, AnswerIsDefinedForEveryTypeAndEveryWayOut)
{
    // The columns are the answers for the OK button, the Cancel button and the timer, as IDOK 1,
    // IDCANCEL 2, IDYES 6 and IDNO 7. In every row the timer answers as Cancel, and for type 0 all
    // three ways give IDOK.
    const AnswerCase cases[] = {
        {0, 1, 1, 1},
        {1, 1, 2, 2},
        {4, 6, 7, 7},
        {6, 2, 2, 2},      // its OK button is hidden; nothing but Cancel answers
        {2, 1, 2, 2},      // types without answers of their own: Cancel unless OK
        {5, 1, 2, 2},
        {0x30, 1, 2, 2},   // icon bits
        {0x14, 1, 2, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageBoxAnswer(c.type, MessageBoxEnd::OkButton), c.ok) << "type " << c.type;
        EXPECT_EQ(MessageBoxAnswer(c.type, MessageBoxEnd::CancelButton), c.cancel) << "type " << c.type;
        EXPECT_EQ(MessageBoxAnswer(c.type, MessageBoxEnd::Timer), c.timer) << "type " << c.type;
    }
}

TEST(MessageBoxRules, TimerPeriodIsTheCodeAsUnsignedCutToTheTimerMaximum)
{
    // Codes up to 0x7FFFFFFF are the period unchanged. Negative codes are huge unsigned values, so
    // -1 and -3 are cut to 0x7FFFFFFF.
    EXPECT_EQ(MessageBoxTimerPeriod(0), 0u);
    EXPECT_EQ(MessageBoxTimerPeriod(2000), 2000u);
    EXPECT_EQ(MessageBoxTimerPeriod(2001), 2001u);
    EXPECT_EQ(MessageBoxTimerPeriod(61704), 61704u);  // a framework string id: about a minute
    EXPECT_EQ(MessageBoxTimerPeriod(static_cast<UINT>(-1)), 0x7FFFFFFFu);
    EXPECT_EQ(MessageBoxTimerPeriod(static_cast<UINT>(-3)), 0x7FFFFFFFu);
    EXPECT_EQ(MessageBoxTimerPeriod(0x7FFFFFFFu), 0x7FFFFFFFu);
}

TEST(MessageBoxRules, OnlyTheSingleOkBoxNeedsNoAnswer)
{
    EXPECT_FALSE(MessageBoxNeedsAnswer(0));
    // The icon-only types 0x10 and 0x40 still need an answer, because only a type equal to 0 is
    // exempt.
    for (UINT type : {1u, 4u, 6u, 0x10u, 0x40u})
        EXPECT_TRUE(MessageBoxNeedsAnswer(type)) << type;
}

}  // namespace
