#pragma once

#include "ui/DesignScale.h"

// The scale at which the program draws its widgets, on top of the device
// pixel ratio that Qt applies itself: the application's style gives every
// pixel measure of the toolkit (frames, margins, the check box's box, the
// icons of menus and message boxes) times factor, and every font of the
// application (menus, dialogs, tooltips) is factor times its size at the
// start. Windows, menus and dialogs open or opened later all take it; fonts
// and sizes that a widget sets itself are its own to scale (designFont).
void setInterfaceScale(double factor);
// The scale set last; factor 1 before the first.
DesignScale interfaceScale();
