#pragma once

#include "ui/BoardFeature.h"
#include "ui/WindowSize.h"

#include <array>
#include <functional>

class BoardWindow;
class QAction;
class QMenu;

// Preferences > Size: the window's sizes as a choice, one of them checked,
// and Larger and Smaller, which step through the percentages. The choice is
// kept in the settings file, [Config] Size, once the user has made one; a
// text there that names no size counts as "as the desktop" and stays in the
// file until the user chooses.
class SizeCommands : public BoardFeature
{
public:
    // Adds the Size submenu to the window's preferences. changed is called
    // after every choice that changed the size, for the window to take it.
    SizeCommands(BoardWindow &window, std::function<void()> changed);

    void setDesignTexts() override;
    void readSettings(const IniFile &ini) override;
    void writeSettings(IniFile &ini) override;

    WindowSize size() const { return m_size; }

private:
    void choose(WindowSize size);
    // The screen pixels that a pixel of the design takes in the window now.
    double currentScreenFactor() const;

    BoardWindow &m_window;
    std::function<void()> m_changed;
    QMenu *m_menu = nullptr;
    // The items in the order of WindowSize.
    std::array<QAction *, 4> m_sizeItems{};
    QAction *m_largerItem = nullptr;
    QAction *m_smallerItem = nullptr;
    WindowSize m_size = WindowSize::Desktop;
    bool m_chosen = false;
};
