#pragma once
// The heights of the rows or the widths of the columns, with their running
// sums: finding the row at a scroll offset is a search, not a walk, so a
// grid of many rows scrolls a line as cheaply as a grid of a few.

#include "platform/core/WinTypes.h"

#include <algorithm>
#include <vector>

class CGridSizeArray {
public:
    size_t size() const { return m_sizes.size(); }
    UINT operator[](size_t i) const { return m_sizes[i]; }
    std::vector<UINT>::const_iterator begin() const { return m_sizes.begin(); }
    std::vector<UINT>::const_iterator end() const { return m_sizes.end(); }

    // Every change goes through here; the sums follow at their next use.
    std::vector<UINT>& Edit()
    {
        m_bSumsValid = false;
        return m_sizes;
    }

    // The sum of the sizes before entry i (0 <= i <= size()).
    long StartOf(size_t i) const
    {
        Sums();
        return m_starts[i];
    }

    // The first entry from nFirst on that starts at least nOffset after
    // nFirst's start, but not past nLast; nFirst when nLast < nFirst.
    int FirstAtOffset(int nFirst, int nLast, long nOffset) const
    {
        if (nLast < nFirst)
            return nFirst;
        Sums();
        const long target = m_starts[static_cast<size_t>(nFirst)] + nOffset;
        auto from = m_starts.begin() + nFirst;
        auto to = m_starts.begin() + nLast + 1;
        auto found = std::lower_bound(from, to, target);
        return static_cast<int>((found == to ? to - 1 : found) - m_starts.begin());
    }

private:
    void Sums() const
    {
        if (m_bSumsValid)
            return;
        m_starts.resize(m_sizes.size() + 1);
        long sum = 0;
        for (size_t i = 0; i < m_sizes.size(); ++i) {
            m_starts[i] = sum;
            sum += static_cast<long>(m_sizes[i]);
        }
        m_starts[m_sizes.size()] = sum;
        m_bSumsValid = true;
    }

    std::vector<UINT> m_sizes;
    mutable std::vector<long> m_starts;
    mutable bool m_bSumsValid = false;
};
