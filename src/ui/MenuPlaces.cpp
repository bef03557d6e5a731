/*
 * Creates menu items and inserts them at places that setPlace records; a place must be set before
 * anything is added there, as its menu is null until then.
 */
#include "ui/MenuPlaces.h"

#include <QAction>
#include <QMenu>

QAction *makeMenuItem(QWidget &window, const char *name, const QList<QKeySequence> &shortcuts)
{
    auto *item = new QAction(&window);
    item->setObjectName(QLatin1String(name));
    item->setShortcuts(shortcuts);
    item->setShortcutContext(Qt::WindowShortcut);
    return item;
}

void MenuPlaces::setPlace(Place place, QMenu *menu, QAction *before)
{
    m_places[static_cast<std::size_t>(place)] = {menu, before};
}

void MenuPlaces::add(Place place, QAction *action)
{
    const Location &at = m_places[static_cast<std::size_t>(place)];
    // Inserting before the same item each time keeps the order of adding; a null before appends.
    at.menu->insertAction(at.before, action);
}

void MenuPlaces::add(Place place, QMenu *submenu)
{
    const Location &at = m_places[static_cast<std::size_t>(place)];
    at.menu->insertMenu(at.before, submenu);
}

void MenuPlaces::addSeparator(Place place)
{
    const Location &at = m_places[static_cast<std::size_t>(place)];
    at.menu->insertSeparator(at.before);
}
