#pragma once

#include "ui/WindowSize.h"

#include <array>
#include <functional>

class IniFile;
class QAction;
class QMenu;
class QWidget;

// Preferences > Size: the window's sizes as a choice, one of them checked,
// and Larger and Smaller, which step through the percentages. The choice is
// kept in the settings file, [Config] Size, once the user has made one; a
// text there that names no size counts as "as the desktop" and stays in the
// file until the user chooses.
class SizeCommands
{
public:
    // Adds the Size submenu at the end of preferences, its items owned by
    // window, so that their shortcuts act in the whole window. changed is
    // called after every choice that changed the size.
    SizeCommands(QWidget &window, QMenu &preferences, std::function<void()> changed);

    // The items' design texts, the untranslated English that the window's
    // translation starts from.
    void setDesignTexts();

    WindowSize size() const { return m_size; }

    void readSettings(const IniFile &ini);
    void writeSettings(IniFile &ini) const;

private:
    void choose(WindowSize size);
    // The screen pixels that a pixel of the design takes in the window now.
    double currentScreenFactor() const;

    QWidget &m_window;
    std::function<void()> m_changed;
    QMenu *m_menu = nullptr;
    // The items in the order of WindowSize.
    std::array<QAction *, 4> m_sizeItems{};
    QAction *m_largerItem = nullptr;
    QAction *m_smallerItem = nullptr;
    WindowSize m_size = WindowSize::Desktop;
    bool m_chosen = false;
};
