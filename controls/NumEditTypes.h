#pragma once
// The numeric edit's value types as one table: per type, how a raw value is
// shown, how typed text becomes a raw value again and which unit texts may
// follow a typed number. The edit looks its type up here; a type without a
// row leaves the text alone and reads nothing.

#include "platform/gui/Controls.h"

#include <optional>
#include <vector>

// What a type's rules see of an edit.
struct NumEditState {
    int nValue;
    int nMin;
    int nMax;
    double dStep;
    double dOffset;
    const CString& strUnit;
    // Air speeds of the delay and distance conversions, m/s.
    double c;
    double c2;
    bool HasUnit() const { return !strUnit.IsEmpty(); }
};

// Typed text trimmed of blanks, the number it starts with and whether it is
// an off text ("OFF", "关闭").
struct NumEditTyped {
    const CString& strText;
    double t;
    bool bOff;
};

// Where a type moves the value before showing it.
enum class NumEditClamp { None, ToRange, ToPercent };

struct NumEditType {
    int nType;
    NumEditClamp clamp;
    CString (*format)(const NumEditState& s);
    // Typed text is read as a number (a sign allowed when bSigned, an off
    // text when bOffText); no parse: the text never becomes a value.
    bool bReadsText;
    bool bSigned;
    bool bOffText;
    // A commit limits what is out of range, the silent parse refuses most
    // of it; nothing when the text stops it.
    std::optional<int> (*parse)(const NumEditState& s, const NumEditTyped& in, bool bCommit);
    // Unit texts a typed number may carry, in any language.
    std::vector<CString> (*units)(const NumEditState& s);
};

// The row of a type; nothing for a type that keeps its text.
const NumEditType* FindNumEditType(int nType);

// What the edit's display and parse rules share.
namespace numedit {

constexpr const char* OFF_TEXT = "OFF";
constexpr const char* OFF_TEXT_ZH = "关闭";

bool IsChinese();
// v in a format that takes one double.
CString Printf(const char* pszFormat, double v);

}  // namespace numedit
