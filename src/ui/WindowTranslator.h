#pragma once

class QObject;

// Window translation on top of gettext, which has none: every caption,
// hint (tooltip, status tip, "What's this"), menu text and window title of
// an object and of the objects it owns is replaced by its translation in
// the main domain, and the untranslated text is kept on the object beside
// it. Retranslation starts again from the kept text, so switching back and
// forth loses nothing. Object names, fonts and texts that are the user's
// data (line edits) are never touched; empty texts are not kept, so a text
// first set at run time is its owner's to set again.

// Translates root and everything it owns; objects translated before are
// retranslated from their kept texts.
void translateComponent(QObject *root);

// Sets every kept text of root and everything it owns again, translated
// into the current language; objects without kept texts stay as they are.
void retranslateComponent(QObject *root);

// retranslateComponent for every top-level window of the application.
void retranslateAllWindows();
