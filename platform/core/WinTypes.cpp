/*
 * Divides the magnitudes and applies the sign last, so rounding is symmetric around zero.
 */
#include "platform/core/WinTypes.h"

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    long long product = static_cast<long long>(number) * numerator;
    long long half = (denominator > 0 ? denominator : -denominator) / 2;
    bool negative = (product < 0) != (denominator < 0);
    // Example: MulDiv(-7, 1, 2) gives product -7, half 1, magnitude 8 and result 4, which is
    // returned as -4.
    long long magnitude = (product < 0 ? -product : product) + half;
    long long result = magnitude / (denominator > 0 ? denominator : -denominator);
    return static_cast<int>(negative ? -result : result);
}
