/*
 * Tests the runtime class system. DECLARE_DYNAMIC gives type checks only, DECLARE_DYNCREATE adds
 * creation by class, and DECLARE_SERIAL adds creation and marks the class serializable. IsKindOf
 * walks from an object's class through its bases up to CObject. The array tests cover typed
 * pointer arrays, rejection of bad indexes, and growth on insert.
 */
#include "platform/core/Object.h"

#include "platform/core/Archive.h"

#include <gtest/gtest.h>

namespace {

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
IMPLEMENT_DYNAMIC(CShape, CObject)

class CBox : public CShape {
    DECLARE_SERIAL(CBox)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_nWidth;
        else
            ar >> m_nWidth;
    }
    int m_nWidth = 0;
};
IMPLEMENT_SERIAL(CBox, CShape, 1)

class CLine : public CShape {
    DECLARE_DYNCREATE(CLine)
};
IMPLEMENT_DYNCREATE(CLine, CShape)

} // namespace

TEST(CObject, RuntimeClassWalksTheBaseChain)
{
    CBox box;
    CShape shape;
    EXPECT_TRUE(box.IsKindOf(RUNTIME_CLASS(CBox)));
    EXPECT_TRUE(box.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(box.IsKindOf(RUNTIME_CLASS(CObject)));
    // CLine shares the base CShape but is not in CBox's chain of bases.
    EXPECT_FALSE(box.IsKindOf(RUNTIME_CLASS(CLine)));
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(CBox)));
    EXPECT_STREQ(box.GetRuntimeClass()->m_lpszClassName, "CBox");
    EXPECT_TRUE(box.IsSerializable());
    EXPECT_FALSE(shape.IsSerializable());
}

TEST(CObject, DynamicCreation)
{
    // CShape is declared only dynamic, and CreateObject returns nullptr for it.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    CObject* p = RUNTIME_CLASS(CLine)->CreateObject();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CLine)));
    // The caller owns the created object.
    delete p;
}

TEST(CObArray, TypedPointerArrayKeepsOrderAndRejectsBadIndexes)
{
    CTypedPtrArray<CObArray, CBox*> boxes;
    CBox a, b, c;
    boxes.Add(&a);
    boxes.Add(&c);
    // Inserting at index 1 shifts c up to index 2.
    boxes.InsertAt(1, &b);
    ASSERT_EQ(boxes.GetSize(), 3);
    EXPECT_EQ(boxes[0], &a);
    EXPECT_EQ(boxes.GetAt(1), &b);
    EXPECT_EQ(boxes[2], &c);
    boxes.RemoveAt(0);
    EXPECT_EQ(boxes.GetCount(), 2);
    EXPECT_EQ(boxes[0], &b);

    // A no-op handler replaces the previous one for the bad-index calls. Those calls are then
    // judged only by their throw, or by the size staying 2.
    AssertHandler previous = SetAssertHandler([](const char*, int, const char*) {});
    EXPECT_THROW(boxes.GetAt(5), std::out_of_range);
    EXPECT_THROW(boxes.GetAt(-1), std::out_of_range);
    boxes.RemoveAt(7);  // ignored
    SetAssertHandler(previous);
    EXPECT_EQ(boxes.GetSize(), 2);
    boxes.RemoveAll();
    EXPECT_TRUE(boxes.IsEmpty());
}

TEST(CArray, SetSizeInsertAtAndStrings)
{
    CByteArray bytes;
    bytes.SetSize(3);
    EXPECT_EQ(bytes[2], 0);
    // Growing to cover index 5 and then inserting there leaves a size of 6.
    bytes.InsertAt(5, 7);  // past the end: grows first
    ASSERT_EQ(bytes.GetSize(), 6);
    EXPECT_EQ(bytes[5], 7);

    CStringArray names;
    names.Add("one");
    names.Add(CString("two"));
    // SetAtGrow pads index 2 with an empty string.
    names.SetAtGrow(3, "four");
    ASSERT_EQ(names.GetSize(), 4);
    EXPECT_EQ(names[1], "two");
    EXPECT_TRUE(names[2].IsEmpty());
    EXPECT_EQ(names.GetAt(3), "four");
}
