/*
 * Checks CString and the text helpers that come with it. Covered are printf-style formatting that
 * keeps a point as the decimal sign, trimming and slicing with clamped indexes, searching,
 * replacing and tokenizing, and byte-order comparison under the system code page. Also covered are
 * raw buffer access, copying into fixed buffers at character boundaries, and parsing of leading
 * numbers. Lengths and indexes count bytes of UTF-8 text. Tests that change the code page or the
 * assert handler put the previous one back before they end.
 */
#include "platform/core/CString.h"
#include "platform/core/CodePage.h"
#include "platform/core/Debug.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <functional>
#include <locale.h>

TEST(CString, FormatUsesPrintfRulesAndAPointDecimal)
{
    struct Case {
        std::function<void(CString&)> format;
        const char* expected;
    };
    // Each case formats into a string that already holds "old", so Format has to replace the
    // content rather than add to it. The 1000-character case is checked by length only.
    const Case cases[] = {
        {[](CString& s) { s.Format("%d", -42); }, "-42"},
        {[](CString& s) { s.Format("%.1f", 2.26); }, "2.3"},
        {[](CString& s) { s.Format("%5.2f", 3.14159); }, " 3.14"},
        {[](CString& s) { s.Format("%02X", 0xA); }, "0A"},
        {[](CString& s) { s.Format("%s-%c", "ab", 'z'); }, "ab-z"},
        {[](CString& s) { s.Format("%f ", 0.5); }, "0.500000 "},
        {[](CString& s) { s.Format("%s", std::string(1000, 'x').c_str()); }, nullptr},
    };
    for (const Case& c : cases) {
        CString s("old");
        c.format(s);
        if (c.expected)
            EXPECT_EQ(s, c.expected);
        else
            EXPECT_EQ(s.GetLength(), 1000);
    }
    CString s("n=");
    s.AppendFormat("%d", 7);
    EXPECT_EQ(s, "n=7");

    // The string itself as an argument (a long one, so the buffer moves).
    CString self(std::string(100, 'a'));
    // Both arguments point into the string's own buffer while it grows. A result of 301 bytes (100
    // + 100 + 1 + 100) shows they were read intact.
    self.AppendFormat("%s|%s", self.GetString(), self.GetString());
    EXPECT_EQ(self.GetLength(), 301);
    // Format here takes its argument first from a temporary made by Left, then from the string it
    // is overwriting, giving <aaa> and then [<aaa>].
    self.Format("<%s>", self.Left(3).GetString());
    EXPECT_EQ(self, "<aaa>");
    self.Format("[%s]", self.GetString());
    EXPECT_EQ(self, "[<aaa>]");
}

// glibc keeps the LOCPATH list newlocale builds; not ours to free.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer reads its suppressions from this hook, one per line. This line hides
    // allocations made inside __argz_add_sep.
    return "leak:__argz_add_sep\n";
}

namespace {

// Builds a tiny locale whose decimal point is a comma (glibc's localedef),
// so the test does not depend on the locales installed. NULL when it cannot.
locale_t makeCommaLocale(std::string& dir)
{
    char tmpl[] = "/tmp/nerio-locale-XXXXXX";
    // Every step that fails returns null, and the caller then skips its test.
    if (!mkdtemp(tmpl))
        return nullptr;
    dir = tmpl;
    FILE* source = std::fopen((dir + "/comma").c_str(), "w");
    if (!source)
        return nullptr;
    // The locale source copies the POSIX character data and changes only the numeric part: a comma
    // as the decimal point and a period as the thousands separator.
    std::fputs("LC_CTYPE\ncopy \"POSIX\"\nEND LC_CTYPE\n"
               "LC_NUMERIC\ndecimal_point \"<U002C>\"\nthousands_sep \"<U002E>\"\ngrouping 3;3\nEND LC_NUMERIC\n",
               source);
    std::fclose(source);
    std::string command = "localedef -c -i " + dir + "/comma -f ANSI_X3.4-1968 " + dir + "/xx_COMMA >/dev/null 2>&1";
    // system gives -1 only when no shell can be started. A failed localedef instead shows up as a
    // null from newlocale.
    if (std::system(command.c_str()) == -1)
        return nullptr;
    // LOCPATH points newlocale at the folder just built and is unset straight after, so later
    // locale lookups in the process do not see it.
    setenv("LOCPATH", dir.c_str(), 1);
    locale_t comma = newlocale(LC_ALL_MASK, "xx_COMMA", static_cast<locale_t>(nullptr));
    unsetenv("LOCPATH");
    return comma;
}

} // namespace

TEST(CString, FormatAndParsingIgnoreACommaLocale)
{
    std::string dir;
    locale_t comma = makeCommaLocale(dir);
    // The folder is removed before the null check, so it goes whether or not the build worked.
    std::system(("rm -rf " + dir).c_str());
    if (!comma)
        GTEST_SKIP() << "could not build a comma-decimal locale";
    // uselocale changes only this thread's locale. All three values are taken under the comma
    // locale, and the old locale is restored and the comma one freed before anything is checked.
    locale_t previous = uselocale(comma);
    char plain[16];
    std::snprintf(plain, sizeof plain, "%.2f", 1.5);
    CString s;
    s.Format("%.2f", 1.5);
    double parsed = _ttof("2.75dB");
    uselocale(previous);
    freelocale(comma);
    EXPECT_STREQ(plain, "1,50");  // the locale is in force
    EXPECT_EQ(s, "1.50");
    EXPECT_EQ(parsed, 2.75);
}

TEST(CString, TrimMidLeftRightFind)
{
    struct Case {
        CString actual;
        const char* expected;
    };
    // Indexes are clamped rather than rejected: Mid(-3, 2) starts at 0, Mid(4, 10) stops at the
    // end, and Left(-1) is empty. MakeUpper leaves the multi-byte character's bytes as they are.
    const Case cases[] = {
        {CString("  a b \t\n").Trim(), "a b"},
        {CString("  a ").TrimLeft(), "a "},
        {CString("  a ").TrimRight(), "  a"},
        {CString("xxaxx").Trim('x'), "a"},
        {CString("-+a+-").Trim("+-"), "a"},
        {CString("   ").Trim(), ""},
        {CString("abcdef").Mid(2), "cdef"},
        {CString("abcdef").Mid(2, 3), "cde"},
        {CString("abcdef").Mid(4, 10), "ef"},
        {CString("abcdef").Mid(10), ""},
        {CString("abcdef").Mid(-3, 2), "ab"},
        {CString("abcdef").Left(2), "ab"},
        {CString("abcdef").Left(99), "abcdef"},
        {CString("abcdef").Left(-1), ""},
        {CString("abcdef").Right(2), "ef"},
        {CString("abcdef").Right(99), "abcdef"},
        {CString("aXbXc").MakeLower(), "axbxc"},
        {CString("ab\xC3\xA4").MakeUpper(), "AB\xC3\xA4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);

    CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find("b.c"), 2);
    EXPECT_EQ(s.Find('z'), -1);
    // A start past the end finds nothing. FindOneOf returns the first position holding any of the
    // listed characters, here 'b' at 2.
    EXPECT_EQ(s.Find('.', 99), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    EXPECT_EQ(s.ReverseFind('z'), -1);
    EXPECT_EQ(s.FindOneOf("cb"), 2);
}

TEST(CString, ReplaceRemoveInsertDeleteTokenize)
{
    CString s("a--b--c");
    // Replace and Remove return how many places they changed.
    EXPECT_EQ(s.Replace("--", "+"), 2);
    EXPECT_EQ(s, "a+b+c");
    EXPECT_EQ(s.Replace('+', '-'), 2);
    EXPECT_EQ(s.Remove('-'), 2);
    EXPECT_EQ(s, "abc");
    s.Insert(1, "XY");
    EXPECT_EQ(s, "aXYbc");
    s.Delete(1, 2);
    EXPECT_EQ(s, "abc");
    // A count that runs past the end deletes only up to the end.
    s.Delete(2, 50);
    EXPECT_EQ(s, "ab");

    CString list("127.168.1.10");
    int pos = 0;
    std::vector<CString> parts;
    // Tokenize sets pos below zero once the text is used up. The loop condition then drops the
    // token returned alongside it.
    for (CString token = list.Tokenize(".", pos); pos >= 0; token = list.Tokenize(".", pos))
        parts.push_back(token);
    EXPECT_EQ(parts, (std::vector<CString>{"127", "168", "1", "10"}));
}

TEST(CString, CompareIsCodePageByteOrder)
{
    EXPECT_LT(CString("B").Compare("a"), 0);  // capitals first
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_GT(CString("abcd").Compare("abc"), 0);
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_LT(CString("abc").CompareNoCase("ABD"), 0);
    EXPECT_TRUE(CString("A") < CString("B"));

    // This test has no fixture, so it saves and restores the code page itself.
    UINT previous = GetSystemCodePage();
    SetSystemCodePage(CP_GBK);
    // "啊" (B0A1 in GBK, U+554A) sorts before "中" (D6D0, U+4E2D) in GBK,
    // the other way round in UTF-8.
    EXPECT_LT(CString("\xE5\x95\x8A").Compare("\xE4\xB8\xAD"), 0);
    SetSystemCodePage(previous);
}

TEST(CString, BuffersAndOperators)
{
    CString s;
    // GetBuffer(16) leaves room for 16 characters plus the NUL, hence 17 for snprintf.
    // ReleaseBuffer() with no length measures up to the NUL, which gives 5.
    char* p = s.GetBuffer(16);
    std::snprintf(p, 17, "%s", "hello");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "hello");
    EXPECT_EQ(s.GetLength(), 5);
    p = s.GetBuffer();
    p[1] = 'a';
    // ReleaseBuffer(3) sets the length to 3 and drops the rest.
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "hal");

    CString t = "x" + s + 'y';
    t += "z";
    EXPECT_EQ(t, "xhalyz");
    EXPECT_TRUE(t != "x");
    EXPECT_TRUE("xhalyz" == t);
    EXPECT_EQ(t.GetAt(1), 'h');
    EXPECT_EQ(t[2], 'a');
    EXPECT_EQ(t[size_t{3}], 'l');
    // The empty handler lets the out-of-range reads below assert without stopping the test. The
    // previous handler is put back afterwards.
    AssertHandler quiet = SetAssertHandler([](const char*, int, const char*) {});
    EXPECT_EQ(t[size_t{1} << 40], '\0');  // out of range: asserted, no read
    EXPECT_EQ(t.GetAt(-1), '\0');
    SetAssertHandler(quiet);
    EXPECT_STREQ(static_cast<const char*>(t), "xhalyz");
    EXPECT_TRUE(CString().IsEmpty());
    t.Empty();
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_EQ(CString("\xE4\xB8\xAD").GetLength(), 3);  // UTF-8 bytes
}

TEST(CString, CopyIntoAFixedBufferCutsAtAWholeCharacter)
{
    char buf[6];
    std::memset(buf, 'x', sizeof buf);
    // The return value is the number of bytes copied, without the NUL.
    EXPECT_EQ(CopyTextToBuffer(buf, sizeof buf, "abc"), 3u);
    EXPECT_STREQ(buf, "abc");
    // "ab" and a three-byte character need 6 bytes with the NUL: 7 do not fit.
    EXPECT_EQ(CopyTextToBuffer(buf, sizeof buf, "abc\xE4\xB8\xAD"), 3u);
    EXPECT_STREQ(buf, "abc");
    // After "ab" the three-byte character does fit: its 5 bytes plus the NUL fill all 6.
    EXPECT_EQ(CopyTextToBuffer(buf, sizeof buf, "ab\xE4\xB8\xAD"), 5u);
    // A null source writes an empty string and returns 0.
    EXPECT_EQ(CopyTextToBuffer(buf, sizeof buf, nullptr), 0u);
    EXPECT_STREQ(buf, "");
}

TEST(CString, LeadingNumberParsing)
{
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
    };
    // _ttoi stops at the first non-digit and clamps overflow to 2147483647. The double parsers
    // also read a fraction and an exponent, so "+12.5e1" is 12 as an int but 125.0 as a double.
    const Case cases[] = {
        {"42", 42, 42.0},         {"  -7abc", -7, -7.0}, {"3.75", 3, 3.75},  {"abc", 0, 0.0},
        {"", 0, 0.0},             {"+12.5e1", 12, 125.0}, {"99999999999", 2147483647, 99999999999.0},
        {"-20.0dB", -20, -20.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(_ttoi(c.text), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(_ttof(c.text), c.asDouble) << c.text;
        EXPECT_DOUBLE_EQ(_tstof(c.text), c.asDouble) << c.text;
    }
    // A null pointer parses as 0.
    EXPECT_EQ(_ttoi(nullptr), 0);
}
