#pragma once

#include <memory>
#include <vector>

class BoardWindow;
class IniFile;

// A part of the main window around its board: its menu items and what they
// do. The window makes its features as it is created (makeBoardFeatures)
// and tells them what concerns every one of them; a new feature is a new
// class and a line of makeBoardFeatures, and leaves the window's class as it
// is.
class BoardFeature
{
public:
    virtual ~BoardFeature() = default;

    // Gives its items their design texts, the untranslated English that
    // the window's translation starts from.
    virtual void setDesignTexts() { }
    // Gives the items whose texts it makes at run time those texts in the
    // window's language: after the window's translation at its start and
    // again after each switch of language. They are set after the
    // translation, so it never keeps them as design texts.
    virtual void setLanguageTexts() { }
    // The settings file, read when the window is created and written when
    // it is destroyed.
    virtual void readSettings(const IniFile &) { }
    virtual void writeSettings(IniFile &) { }
    // Work beside the window, which Stop, Esc, Quit and closing the window
    // end.
    virtual bool busy() const { return false; }
    virtual void stop() { }
    // Whether the Stop button is offered while the feature is busy.
    virtual bool offersStop() const { return busy(); }
    // Work that the window may not be closed during.
    virtual bool holdsWindowOpen() const { return false; }
    // The window changed between its editing and its run state, or a
    // feature's work began or ended: its items are enabled anew.
    virtual void updateControls() { }
};

// The features of the window, in the order in which their items come in
// each menu place.
std::vector<std::unique_ptr<BoardFeature>> makeBoardFeatures(BoardWindow &window);
