#pragma once
// The output page's master strip, delay-unit selector and distance panel.

#include "OutputPageFixture.h"

#include <string>

class PanelsFixture : public OutputPageFixture {
protected:
    CGainDlg& Strip() { return m_page->m_gainDlg; }
    CDELAC& Selector() { return m_page->m_delayUnitDlg; }
    CCarDlg& Car() { return m_page->m_carDlg; }
    // Marks lit on the car, as a string of 0 and 1 for outputs 0..7.
    std::string LitMarks()
    {
        std::string s;
        for (CBitButton& mark : Car().m_btnSpeaker)
            s += mark.GetCheck() ? '1' : '0';
        return s;
    }
};
