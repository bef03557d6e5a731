#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The sizes of the window that Preferences > Size offers: the design's
// pixels on the screen at 100 %, 150 % or 200 %, or as large as the
// desktop draws its windows. Qt draws every window at its screen's device
// pixel ratio (2 on a screen the desktop scales to 200 %), so a pixel of
// the window's layout is that many pixels of the screen; a size chosen in
// percent takes this into account, and 200 % on a screen of ratio 1 looks as
// "as the desktop" does on a screen of ratio 2.
enum class WindowSize : std::uint8_t { Desktop, Percent100, Percent150, Percent200 };

// The settings file's text for a size: "desktop", "100", "150" or "200".
QString windowSizeSetting(WindowSize size);
// The size that a settings text names ("desktop" in any case); none for any
// other text.
std::optional<WindowSize> windowSizeFromSetting(const QString &text);

// The screen pixels that one pixel of the design takes at size, on a screen
// of devicePixelRatio: the percentage, or the ratio itself.
double screenFactor(WindowSize size, double devicePixelRatio);
// The pixels of the window's layout that one pixel of the design takes:
// screenFactor divided by the ratio that Qt multiplies them with.
double layoutFactor(WindowSize size, double devicePixelRatio);

// The next percentage above and below a screen factor, for Larger and
// Smaller; none beyond 200 % and below 100 %.
std::optional<WindowSize> largerWindowSize(double screenFactor);
std::optional<WindowSize> smallerWindowSize(double screenFactor);
