#pragma once
// First-in first-out queue of outgoing frames; element 0 is the head, the
// frame in flight. The queue owns its records: removing one deletes it.

#include "model/SendData.h"

#include <deque>
#include <memory>

class CSendDataQueue
{
public:
    int GetSize() const { return static_cast<int>(m_records.size()); }
    BOOL IsEmpty() const { return m_records.empty(); }
    // nullptr for an index outside the queue.
    CSendData* GetAt(int nIndex) const
    {
        if (nIndex < 0 || nIndex >= GetSize())
            return nullptr;
        return m_records[static_cast<size_t>(nIndex)].get();
    }
    // Takes ownership; returns the new index, or -1 for a null record.
    int Add(CSendData* pRecord)
    {
        if (!pRecord)
            return -1;
        m_records.emplace_back(pRecord);
        return GetSize() - 1;
    }
    // Deletes the records removed; indexes outside the queue are ignored.
    void RemoveAt(int nIndex, int nCount = 1)
    {
        if (nIndex < 0 || nCount <= 0 || nIndex >= GetSize())
            return;
        const int nEnd = nIndex + nCount > GetSize() ? GetSize() : nIndex + nCount;
        m_records.erase(m_records.begin() + nIndex, m_records.begin() + nEnd);
    }
    void RemoveAll() { m_records.clear(); }

private:
    std::deque<std::unique_ptr<CSendData>> m_records;
};
