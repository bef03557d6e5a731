/*
 * Keeps a set's bit mask and member count in step: adding and removing test membership first, so a
 * repeated call changes neither.
 */
#include "DigitSet.h"

void ClearSet(DigitSet &set)
{
    set.Count = 0;
    set.Digits = 0;
}

void AddDigit(DigitSet &set, int d)
{
    if (!HasDigit(set, d)) {
        set.Digits = static_cast<std::uint16_t>(set.Digits | (1u << d));
        ++set.Count;
    }
}

void RemoveDigit(DigitSet &set, int d)
{
    if (HasDigit(set, d)) {
        set.Digits = static_cast<std::uint16_t>(set.Digits & ~(1u << d));
        --set.Count;
    }
}

int TakeLowest(DigitSet &set)
{
    // Scanning upward finds the smallest member first: {3, 7} gives 3 and leaves {7}.
    for (int d = 1; d <= 9; ++d) {
        if (HasDigit(set, d)) {
            RemoveDigit(set, d);
            return d;
        }
    }
    return 0;
}
