#pragma once
// Pictures the EQ graph lays over its plot at every redraw but draws again
// only when what they show changes: the other outputs' curves, which stay
// still while a band of the shown output is dragged, and the halo marks
// ("By pass"), which never change. Each is drawn once, anti-aliased, into a
// transparent picture at the target's resolution; laying it over gives the
// picture that drawing it there would.

#include "model/KTVEQ.h"
#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CDC;

struct OverlayCurve {
    ARGB clr;
    const PointF* pPoints;  // FREQ_POINTS points in client coordinates
};

class CGraphLayers {
public:
    CGraphLayers();
    ~CGraphLayers();
    CGraphLayers(const CGraphLayers&) = delete;
    CGraphLayers& operator=(const CGraphLayers&) = delete;

    // The curves in order, each a polyline of width 3 in its colour,
    // clipped to the plot.
    void DrawOverlays(CDC& dc, const CRect& rcPlot, const std::vector<OverlayCurve>& curves);
    // The text centred on (x, y), its top at y, in Arial of the em size:
    // stroked seven times in a translucent blue-grey halo (round joins,
    // widths 1 to 7), then filled grey; clipped to the plot.
    void DrawHaloMark(CDC& dc, const CRect& rcPlot, const std::wstring& text, float fEmSize, int x, int y);
    // How many times a picture was drawn anew (for the benchmark and tests).
    int GetRebuildCount() const { return m_nRebuilds; }

private:
    struct Layer;
    // Draws the layer's picture again when its key (with the target's
    // resolution and the plot) changed, then lays what it holds over the
    // target. paint draws and answers the client area it drew in.
    template <class Paint>
    void LayOver(CDC& dc, Layer& layer, std::vector<BYTE> key, const CRect& rcPlot, Paint paint);

    std::unique_ptr<Layer> m_overlays;
    std::map<std::wstring, std::unique_ptr<Layer>> m_marks;
    int m_nRebuilds = 0;
};
