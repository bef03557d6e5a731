#pragma once

// Marks a message id of the main text domain for the catalog extraction
// without translating it: the text is translated later, where it is shown.
// It lives in the engine, the lowest layer, because the engine's messages
// need it as much as the window's.
#define N_(text) text
