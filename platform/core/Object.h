/*
 * Gives each class derived from the object base a static CRuntimeClass record, built by the
 * DECLARE and IMPLEMENT macros and linked to its base class's record, so IsKindOf can walk up the
 * chain. The DYNCREATE and SERIAL forms also store a factory that CreateObject calls. CArray keeps
 * MFC's call surface over a std::vector, and every indexed read and write goes through its checked
 * helper. The fixed-type arrays add only their run-time class. CTypedPtrArray casts a pointer
 * array's elements to a concrete pointer type on the way in and out.
 */
#pragma once
// The common object base with run-time class information and dynamic
// creation, and the MFC collections the program uses. Indexes out of range
// are reported by ASSERT and then rejected by the checked element access
// (std::out_of_range), never read or written out of bounds.

#include "platform/core/CString.h"
#include "platform/core/Debug.h"
#include "platform/core/WinTypes.h"

#include <algorithm>
#include <vector>

class CArchive;
class CObject;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;  // 0xFFFF when not serialisable
    // This is null for classes set up with IMPLEMENT_DYNAMIC, so CreateObject returns NULL for
    // them.
    CObject* (*m_pfnCreateObject)();
    // This is null only in CObject's record, which ends the IsDerivedFrom walk.
    CRuntimeClass* m_pBaseClass;

    // NULL when the class is not dynamically creatable.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
};

// Pastes the record's name together: RUNTIME_CLASS(CObArray) is &CObArray::classCObArray.
#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// The expansion starts with public:, so members written after the macro stay public until another
// access specifier appears.
#define DECLARE_DYNAMIC(class_name)                     \
public:                                                 \
    static CRuntimeClass class##class_name;             \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                   \
    DECLARE_DYNAMIC(class_name)                         \
    static CObject* CreateObject();

// Archives carry no class tags, so a serialisable class is a creatable one.
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

// Defines the static record from the class name as a string, its size, the schema, the factory and
// the base's record. It also defines the GetRuntimeClass override that returns the record.
#define NERIO_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)          \
    CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), \
                                                   wSchema, pfnNew, RUNTIME_CLASS(base_class_name)};  \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
    NERIO_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                         \
    CObject* class_name::CreateObject() { return new class_name; }               \
    NERIO_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFF, class_name::CreateObject)

// The schema comes from the caller, so IsSerializable is TRUE unless 0xFFFF is passed.
#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                   \
    CObject* class_name::CreateObject() { return new class_name; }               \
    NERIO_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)

class CObject {
public:
    static CRuntimeClass classCObject;

    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

protected:
    // The protected constructors mean a CObject exists only as the base of a derived object.
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

// A growable array of values (MFC CArray).
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    // New elements are value-initialised; nGrowBy is accepted and ignored.
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1)
    {
        (void)nGrowBy;
        ASSERT(nNewSize >= 0);
        m_data.resize(static_cast<size_t>(std::max<INT_PTR>(nNewSize, 0)));
    }
    void RemoveAll() { m_data.clear(); }

    const TYPE& GetAt(INT_PTR nIndex) const { return checked(nIndex); }
    TYPE& GetAt(INT_PTR nIndex) { return checked(nIndex); }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { checked(nIndex) = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return checked(nIndex); }
    TYPE& ElementAt(INT_PTR nIndex) { return checked(nIndex); }
    const TYPE* GetData() const { return m_data.data(); }
    TYPE* GetData() { return m_data.data(); }
    const TYPE& operator[](INT_PTR nIndex) const { return checked(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return checked(nIndex); }

    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
    {
        ASSERT(nIndex >= 0);
        if (nIndex < 0)
            return;
        // A write past the end grows the array. With size 2, SetAtGrow(5, x) gives size 6, and
        // slots 2 to 4 are value-initialised.
        if (nIndex >= GetSize())
            SetSize(nIndex + 1);
        m_data[static_cast<size_t>(nIndex)] = newElement;
    }
    INT_PTR Add(ARG_TYPE newElement)
    {
        m_data.push_back(newElement);
        // The return value is the index of the element just appended.
        return GetSize() - 1;
    }
    // Copy replaces the whole contents rather than appending.
    void Copy(const CArray& src) { m_data = src.m_data; }

    // Inserting past the end grows the array first, as MFC does.
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1)
    {
        ASSERT(nIndex >= 0 && nCount >= 0);
        // A count of 0 returns without change. Negative arguments assert and then return.
        if (nIndex < 0 || nCount <= 0)
            return;
        // With size 3, InsertAt(5, x, 2) first grows the array to 5 and then inserts two copies at
        // 5, giving size 7.
        if (nIndex > GetSize())
            SetSize(nIndex);
        m_data.insert(m_data.begin() + nIndex, static_cast<size_t>(nCount), newElement);
    }
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1)
    {
        ASSERT(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
        // The count is clamped to the end. With size 4, RemoveAt(2, 5) asserts and then removes
        // elements 2 and 3.
        if (nIndex < 0 || nCount <= 0 || nIndex >= GetSize())
            return;
        INT_PTR end = std::min(nIndex + nCount, GetSize());
        m_data.erase(m_data.begin() + nIndex, m_data.begin() + end);
    }

private:
    // A negative index becomes a huge size_t, so vector::at throws std::out_of_range for it just
    // as it does for one past the end.
    TYPE& checked(INT_PTR nIndex)
    {
        ASSERT(nIndex >= 0 && nIndex < GetSize());
        return m_data.at(static_cast<size_t>(nIndex));
    }
    const TYPE& checked(INT_PTR nIndex) const
    {
        ASSERT(nIndex >= 0 && nIndex < GetSize());
        return m_data.at(static_cast<size_t>(nIndex));
    }

    std::vector<TYPE> m_data;
};

// Arrays of object pointers do not own their elements; classes derived from
// them delete what they own.
class CObArray : public CArray<CObject*, CObject*> {
    DECLARE_DYNAMIC(CObArray)
};

class CPtrArray : public CArray<void*, void*> {
    DECLARE_DYNAMIC(CPtrArray)
};

class CByteArray : public CArray<BYTE, BYTE> {
    DECLARE_DYNAMIC(CByteArray)
};

class CWordArray : public CArray<WORD, WORD> {
    DECLARE_DYNAMIC(CWordArray)
};

class CDWordArray : public CArray<DWORD, DWORD> {
    DECLARE_DYNAMIC(CDWordArray)
};

class CUIntArray : public CArray<UINT, UINT> {
    DECLARE_DYNAMIC(CUIntArray)
};

// Elements go in as C strings, so the CString overload of Add passes its text through GetString.
class CStringArray : public CArray<CString, const char*> {
    DECLARE_DYNAMIC(CStringArray)
public:
    INT_PTR Add(const CString& newElement) { return CArray::Add(newElement.GetString()); }
    INT_PTR Add(const char* newElement) { return CArray::Add(newElement); }
};

// Typed view of a pointer array (MFC CTypedPtrArray<CObArray, T*>).
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
public:
    TYPE GetAt(INT_PTR nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
    // The stored pointer slot is reinterpreted as TYPE&, so a write through the result changes the
    // array. GetAt returns only a cast copy.
    TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    // The const form returns a value, while the non-const form returns a writable reference into
    // the array.
    TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
};
