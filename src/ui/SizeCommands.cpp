/*
 * Builds a submenu of four exclusive sizes and two stepping items, and sends every click to
 * choose, the one place where a user's pick changes m_size. The stepping items first work out the
 * factor in force on the present screen and look for the next size from there. Reading the
 * settings sets m_size without calling m_changed, so the window has to apply the size itself
 * afterwards.
 */
#include "ui/SizeCommands.h"

#include "i18n/Translate.h"
#include "settings/IniFile.h"
#include "ui/BoardWindow.h"
#include "ui/MenuPlaces.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

namespace {

const QString ConfigSection = QStringLiteral("Config");
// A key that other readers of the file pass over.
const QString SizeKey = QStringLiteral("Size");

// Must stay in the order of WindowSize's values, 0 to 3: the constructor fills m_sizeItems by
// position here, while readSettings and choose index it by the enum's value.
constexpr std::array<WindowSize, 4> Sizes{
    WindowSize::Desktop, WindowSize::Percent100, WindowSize::Percent150, WindowSize::Percent200};

} // namespace

SizeCommands::SizeCommands(BoardWindow &window, std::function<void()> changed)
    : m_window(window), m_changed(std::move(changed))
{
    QWidget &owner = window.widget();
    m_menu = new QMenu(window.menus().menu(MenuPlaces::Place::Preferences));
    m_menu->setObjectName(QStringLiteral("sizeMenu"));
    window.menus().add(MenuPlaces::Place::Preferences, m_menu);

    // An action group is exclusive by default, so checking one item unchecks the previous one and
    // no code here clears old check marks.
    auto *group = new QActionGroup(m_menu);
    const char *const names[] = {"sizeDesktopItem", "size100Item", "size150Item", "size200Item"};
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        // "as the desktop" is the default, which Ctrl+0 goes back to, as in
        // other programs' zoom.
        QAction *item = i == 0 ? makeMenuItem(owner, names[i], {QKeySequence(Qt::CTRL | Qt::Key_0)})
                               : makeMenuItem(owner, names[i]);
        item->setCheckable(true);
        item->setChecked(Sizes[i] == m_size);
        group->addAction(item);
        m_menu->addAction(item);
        // A size changes nothing on the board, so it is no command that
        // takes the hint away.
        const WindowSize size = Sizes[i];
        QObject::connect(item, &QAction::triggered, &owner, [this, size] { choose(size); });
        m_sizeItems[i] = item;
    }
    m_menu->addSeparator();
    // Ctrl+= beside Ctrl++, since + takes Shift on many keyboards.
    m_largerItem = makeMenuItem(
        owner, "largerItem", {QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    m_smallerItem = makeMenuItem(owner, "smallerItem", {QKeySequence(QKeySequence::ZoomOut)});
    m_menu->addAction(m_largerItem);
    m_menu->addAction(m_smallerItem);
    QObject::connect(m_largerItem, &QAction::triggered, &owner, [this] {
        // With no larger size to go to, the optional is empty and the click does nothing.
        if (const std::optional<WindowSize> larger = largerWindowSize(currentScreenFactor()))
            choose(*larger);
    });
    QObject::connect(m_smallerItem, &QAction::triggered, &owner, [this] {
        if (const std::optional<WindowSize> smaller = smallerWindowSize(currentScreenFactor()))
            choose(*smaller);
    });
}

void SizeCommands::setDesignTexts()
{
    m_menu->setTitle(N_("Si&ze"));
    m_sizeItems[0]->setText(N_("as the &desktop"));
    m_sizeItems[1]->setText(N_("&100 %"));
    m_sizeItems[2]->setText(N_("1&50 %"));
    m_sizeItems[3]->setText(N_("&200 %"));
    m_largerItem->setText(N_("&Larger"));
    m_smallerItem->setText(N_("&Smaller"));
}

void SizeCommands::readSettings(const IniFile &ini)
{
    m_size = windowSizeFromSetting(ini.readString(ConfigSection, SizeKey, QString()))
                 .value_or(WindowSize::Desktop);
    // setChecked emits toggled but not triggered, so restoring a size does not run choose or count
    // as a user's pick.
    m_sizeItems[static_cast<std::size_t>(m_size)]->setChecked(true);
}

void SizeCommands::writeSettings(IniFile &ini)
{
    if (m_chosen)
        ini.writeString(ConfigSection, SizeKey, windowSizeSetting(m_size));
}

void SizeCommands::choose(WindowSize size)
{
    m_sizeItems[static_cast<std::size_t>(size)]->setChecked(true);
    // Set before the early return, so that picking the size already in force, such as Desktop
    // after an unknown text was read, is still written to the file.
    m_chosen = true;
    if (size == m_size)
        return;
    // Stored before the callback, which reads size() to lay out the window.
    m_size = size;
    m_changed();
}

double SizeCommands::currentScreenFactor() const
{
    return screenFactor(m_size, m_window.widget().devicePixelRatioF());
}
