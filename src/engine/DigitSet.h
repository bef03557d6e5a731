#pragma once

#include <bit>
#include <cstdint>

// A set of the digits 1..9 with its size: bit d of Digits is set when digit d
// is a member; bit 0 and bits 10..15 stay clear. Count always equals the
// number of members, because it changes only when a bit actually changes.
struct DigitSet
{
    std::int32_t Count = 0;
    std::uint16_t Digits = 0;

    friend bool operator==(const DigitSet &, const DigitSet &) = default;
};

inline constexpr std::uint16_t AllDigits = 0x03FE;
inline constexpr DigitSet FullSet{9, AllDigits};

inline bool hasDigit(const DigitSet &set, int d)
{
    return (set.Digits >> d) & 1;
}

// The operations take digits 1..9.
inline void ClearSet(DigitSet &set)
{
    set.Count = 0;
    set.Digits = 0;
}

inline void AddDigit(DigitSet &set, int d)
{
    if (!hasDigit(set, d)) {
        set.Digits = static_cast<std::uint16_t>(set.Digits | (1u << d));
        ++set.Count;
    }
}

inline void RemoveDigit(DigitSet &set, int d)
{
    if (hasDigit(set, d)) {
        set.Digits = static_cast<std::uint16_t>(set.Digits & ~(1u << d));
        --set.Count;
    }
}

// Removes and returns the smallest member; 0, with the set unchanged, when the
// set is empty.
inline int TakeLowest(DigitSet &set)
{
    if ((set.Digits & AllDigits) == 0)
        return 0;
    const int d = std::countr_zero(static_cast<unsigned>(set.Digits & AllDigits));
    RemoveDigit(set, d);
    return d;
}
