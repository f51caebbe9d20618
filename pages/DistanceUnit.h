#pragma once
// The unit the distance and delay edits show, chosen on the output page and
// followed by the level-and-delay page.

// Unit of the distance edits: 1 ms, 2 cm, 3 inch.
extern int g_nDistanceUnit;

constexpr int DISTANCE_UNIT_MS = 1;
constexpr int DISTANCE_UNIT_CM = 2;
constexpr int DISTANCE_UNIT_INCH = 3;
