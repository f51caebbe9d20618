// The IP-address control: four fields behind one window text, the address
// as a number, and a field the user edits reported to the parent.

#include "GuiTestSupport.h"
#include "QtInput.h"

#include "platform/gui/IpAddress.h"

#include <string>
#include <vector>

namespace {

// Keeps every IPN_FIELDCHANGED notification it receives, and returns FALSE for all notifications.
class CIpParent : public CTestHost {
public:
    std::vector<NMIPADDRESS> changes;
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT*) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // The notification is copied by value, so the later checks do not depend on the sender's
        // structure.
        if (hdr->code == IPN_FIELDCHANGED)
            changes.push_back(*reinterpret_cast<NMIPADDRESS*>(lParam));
        return FALSE;
    }
};

class IpAddress : public HostedGuiTest<CIpParent, 300, 100> {
protected:
    CIPAddressCtrl ip;
    void SetUp() override
    {
        HostedGuiTest::SetUp();
        // ID 2739 is the idFrom the notifications are expected to carry.
        ASSERT_TRUE(ip.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 170, 32), &parent, 2739));
    }
    std::string Text()
    {
        CString s;
        ip.GetWindowText(s);
        return std::string(s);
    }
    CWnd* Field(int i)
    {
        // Fields are counted from the first child window in sibling order. If i passes the last
        // field, the result is nullptr.
        CWnd* pChild = ip.GetWindow(GW_CHILD);
        for (int k = 0; k < i && pChild; ++k)
            pChild = pChild->GetWindow(GW_HWNDNEXT);
        return pChild;
    }
};

TEST_F(IpAddress, TextSetAndGetThroughTheFourFields)
{
    const struct {
        const char* set;
        const char* got;
        int nFilled;
    } cases[] = {
        {"127.0.4.1", "127.0.4.1", 4},
        {"127.0.300.7", "127.0.255.7", 4},
        {"127.0", "127.0..", 2},
        {"", "...", 0},
    };
    for (const auto& c : cases) {
        ip.SetWindowText(c.set);
        EXPECT_EQ(Text(), c.got) << c.set;
        BYTE b[4];
        // GetAddress returns how many fields are filled, not whether the address is complete.
        EXPECT_EQ(ip.GetAddress(b[0], b[1], b[2], b[3]), c.nFilled) << c.set;
    }
    EXPECT_TRUE(parent.changes.empty()) << "set by the program: nothing reported";
    ip.SetAddress(127, 0, 0, 1);
    EXPECT_EQ(Text(), "127.0.0.1");
    CString field;
    Field(3)->GetWindowText(field);
    EXPECT_EQ(field, "1");
    ip.ClearAddress();
    EXPECT_EQ(Text(), "...");
}

TEST_F(IpAddress, ATypedFieldIsHeldTo255AndReported)
{
    ip.SetWindowText("127.0.0.1");
    CWnd* pField = Field(2);
    ASSERT_NE(pField, nullptr);
    pField->SetFocus();
    // Selecting the whole field makes the typed digits replace its 0 instead of being added to it.
    pField->SendMessage(EM_SETSEL, 0, -1);
    QtKeyText(*pField, "999");
    ASSERT_FALSE(parent.changes.empty());
    EXPECT_EQ(parent.changes.back().iField, 2);
    EXPECT_EQ(parent.changes.back().iValue, 255);
    EXPECT_EQ(parent.changes.back().hdr.idFrom, 2739u);
    EXPECT_EQ(Text(), "127.0.255.1");
}

TEST_F(IpAddress, TypingTakesDigitsOnlyAndMovesOnAfterTheThirdDigit)
{
    Field(0)->SetFocus();
    // Worked: "127" fills field 0 and moves focus on; "x" is dropped; "001" fills field 1 with its
    // zeros kept and moves on again; "a" is dropped; "4" goes into field 2, where focus stays.
    for (const char key : std::string("12x7001a4")) {
        const char text[2] = {key, 0};
        QtKeyText(*CWnd::GetFocus(), text);
    }
    EXPECT_EQ(Text(), "127.001.4.");
    EXPECT_EQ(CWnd::GetFocus(), Field(2));
}

} // namespace
