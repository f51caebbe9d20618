#pragma once
// MFC maps. A walk with GetStartPosition/GetNextAssoc may remove the entry it
// has just been given (RemoveKey), as MFC allows; the position names the next
// entry, which that removal leaves in place. The order of a walk is the key
// order, not MFC's hash order.

#include "platform/core/Object.h"

#include <map>

struct __POSITION;
using POSITION = __POSITION*;

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
public:
    // The block size of MFC is accepted and has no effect.
    explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }

    INT_PTR GetCount() const { return static_cast<INT_PTR>(m_map.size()); }
    INT_PTR GetSize() const { return GetCount(); }
    BOOL IsEmpty() const { return m_map.empty(); }

    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        auto it = m_map.find(key);
        if (it == m_map.end())
            return FALSE;
        rValue = it->second;
        return TRUE;
    }
    // Inserts a value-initialised entry when the key is new.
    VALUE& operator[](ARG_KEY key) { return m_map[key]; }
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { m_map[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key) { return m_map.erase(key) > 0; }
    void RemoveAll() { m_map.clear(); }

    // NULL when the map is empty.
    POSITION GetStartPosition() const { return toPosition(m_map.begin()); }
    // Gives the entry at rNextPosition and moves it on (NULL after the last).
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        ASSERT(rNextPosition != nullptr);
        if (!rNextPosition)
            return;
        auto* entry = reinterpret_cast<const std::pair<const KEY, VALUE>*>(rNextPosition);
        auto it = m_map.find(entry->first);
        ASSERT(it != m_map.end());
        if (it == m_map.end()) {
            rNextPosition = nullptr;
            return;
        }
        rKey = it->first;
        rValue = it->second;
        rNextPosition = toPosition(std::next(it));
    }

private:
    using Map = std::map<KEY, VALUE>;

    POSITION toPosition(typename Map::const_iterator it) const
    {
        if (it == m_map.end())
            return nullptr;
        return reinterpret_cast<POSITION>(const_cast<std::pair<const KEY, VALUE>*>(&*it));
    }

    Map m_map;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    using CMap::CMap;
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    using CMap::CMap;
};
