#pragma once

#include <QKeySequence>
#include <QList>

#include <array>
#include <cstddef>

class QAction;
class QMenu;
class QWidget;

// A menu item of the window, named for the tests and the settings; its
// shortcuts act in the whole window, also inside the cell editor.
QAction *makeMenuItem(QWidget &window, const char *name, const QList<QKeySequence> &shortcuts = {});

// The places in the window's menus where its features put their items,
// each after what the window itself has there; items come in the order in
// which they are added. The window says where each place lies as it builds
// its menus, so that no item is found by its name.
class MenuPlaces
{
public:
    enum class Place : std::size_t {
        PuzzleNew, // after New
        PuzzleEdit, // after Title
        PuzzlePrint, // after Print
        Solve, // the end of the Solve menu
        Preferences, // the end of the Preferences menu
    };

    // The place lies in menu before the item before; null: at its end.
    void setPlace(Place place, QMenu *menu, QAction *before);

    QMenu *menu(Place place) const { return m_places[static_cast<std::size_t>(place)].menu; }

    void add(Place place, QAction *action);
    void add(Place place, QMenu *submenu);
    void addSeparator(Place place);

private:
    struct Location
    {
        QMenu *menu = nullptr;
        QAction *before = nullptr;
    };
    std::array<Location, 5> m_places{};
};
