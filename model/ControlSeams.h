#pragma once
// What the model asks of the control toolkit. The model holds controls only
// through these interfaces; the real controls implement them.

// A bitmap slider linked to a filter (the page links each shown band to its
// gain slider). CBitmapSlider implements it.
class CFilterSliderLink
{
public:
    // Moves the slider to a frequency (by its value type), clamps, repaints.
    virtual void SetFrequency(int hz) = 0;
    // Shows a value: position = maximum - v (+80 for value type 10).
    virtual void SetValue(int v) = 0;

protected:
    ~CFilterSliderLink() = default;
};
