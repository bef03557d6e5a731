/*
 * Builds a message box, puts it where the caller asks and waits for its answer. The dialog
 * functions all pass through showMessage(), which sets up a PositionedMessageBox and either runs
 * it modally or polls the event loop until a timeout. The box's setters only store the placement
 * and the caption; they are applied in the show event, once the size is known, so they have to be
 * called before the box is shown. The screen helpers at the top serve both the box and
 * FitToWorkArea().
 */
#include "ui/MsgDialogs.h"

#include "i18n/Translate.h"
#include "ui/InterfaceScale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace {

// A box without an icon falls out of the switch and gets the application's name as its title.
QString standardTitle(QMessageBox::Icon kind)
{
    switch (kind) {
    case QMessageBox::Warning:
        return libraryText("Warning");
    case QMessageBox::Critical:
        return libraryText("Error");
    case QMessageBox::Information:
        return libraryText("Information");
    case QMessageBox::Question:
        return libraryText("Confirm");
    case QMessageBox::NoIcon:
        break;
    }
    return QCoreApplication::applicationName();
}

// The captions of the standard buttons, as library texts of the program's
// catalogs so that they follow the program's language, not the system's.
void translateButtons(QMessageBox &box)
{
    static const struct
    {
        QMessageBox::StandardButton button;
        const char *caption;
    } Captions[] = {
        {QMessageBox::Ok, NL_("OK")},
        {QMessageBox::Cancel, NL_("Cancel")},
        {QMessageBox::Yes, NL_("&Yes")},
        {QMessageBox::No, NL_("&No")},
        {QMessageBox::Abort, NL_("&Abort")},
        {QMessageBox::Retry, NL_("&Retry")},
        {QMessageBox::Ignore, NL_("&Ignore")},
        {QMessageBox::YesToAll, NL_("Yes to &All")},
        {QMessageBox::NoToAll, NL_("N&o to All")},
        {QMessageBox::Help, NL_("&Help")},
        {QMessageBox::Close, NL_("&Close")},
    };
    for (const auto &entry : Captions) {
        // button() gives null for a button this box does not hold, so one table serves every
        // combination. A standard button missing from the table, such as Save, keeps the caption
        // Qt gave it.
        if (QAbstractButton *button = box.button(entry.button))
            button->setText(libraryText(entry.caption));
    }
}

bool canPlaceWindows()
{
    // Wayland leaves the placement of windows to the compositor.
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// A null widget, or one without a screen, falls back to the primary screen, so the result is null
// only when there is no primary screen either.
QScreen *screenOf(const QWidget *widget)
{
    QScreen *screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The first top-level widget that is a QMainWindow; null when there is none, which screenOf()
// turns into the primary screen.
QWidget *mainWindowOf()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(widget))
            return widget;
    }
    return nullptr;
}

// An invalid rectangle means that there is no screen, and place() then leaves the box where it is.
// The early return also lets the cases below dereference screenOf(), whose fallback is the primary
// screen.
QRect centringArea(DialogMonitor monitor)
{
    QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return QRect();
    switch (monitor) {
    case DialogMonitor::Desktop:
        return primary->availableVirtualGeometry();
    case DialogMonitor::Primary:
        return primary->availableGeometry();
    case DialogMonitor::MainWindow:
        return screenOf(mainWindowOf())->availableGeometry();
    case DialogMonitor::ActiveWindow:
        return screenOf(QApplication::activeWindow())->availableGeometry();
    }
    return primary->availableGeometry();
}

// Compares squared distances from the point to each screen's rectangle; a point inside one has
// distance 0. For a screen of 1920 x 1080 at the origin, the point (2000, 1100) has dx 81 and dy
// 21, which gives 6561 + 441 = 7002. Null when there are no screens.
QScreen *screenNearest(QPoint point)
{
    QScreen *nearest = nullptr;
    qint64 best = std::numeric_limits<qint64>::max();
    for (QScreen *screen : QGuiApplication::screens()) {
        // The full geometry is measured, not the work area, so that a point over a taskbar still
        // counts as inside its screen.
        const QRect area = screen->geometry();
        const qint64 dx = point.x() < area.left() ? area.left() - point.x()
            : point.x() > area.right()            ? point.x() - area.right()
                                                  : 0;
        const qint64 dy = point.y() < area.top() ? area.top() - point.y()
            : point.y() > area.bottom()          ? point.y() - area.bottom()
                                                 : 0;
        const qint64 distance = dx * dx + dy * dy;
        // The strict comparison keeps the first screen of the list when two are equally near.
        if (distance < best) {
            best = distance;
            nearest = screen;
        }
    }
    return nearest;
}

// The widest text that QMessageBox lays out on unwrapped lines, on a screen
// at least twice as wide; on a narrower one, half the screen's width.
constexpr int MessageWrapWidth = 500;

// QMessageBox fixes its size only when it is shown, so the box is placed and
// widened in its show event, before the window reaches the screen.
class PositionedMessageBox : public QMessageBox
{
public:
    PositionedMessageBox(
        QMessageBox::Icon kind, const QString &message, QMessageBox::StandardButtons buttons, QWidget *parent)
        : QMessageBox(kind, standardTitle(kind), message, buttons, parent)
    { }

    void setPlacement(QPoint position, DialogMonitor monitor)
    {
        m_position = position;
        m_monitor = monitor;
    }
    void setCaption(const QString &caption) { m_caption = caption; }
    // The window is read only in the show event, so it has to live until then. Null means
    // placement by position.
    void setBeside(const QWidget *window) { m_beside = window; }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The base class comes first because it settles the box's size, which the steps below read
        // and change.
        QMessageBox::showEvent(event);
        // A spontaneous event comes from the window system, as when the box is restored after
        // being minimised; placing it again would undo a move by the user.
        if (event->spontaneous())
            return;
        keepLinesOfTheNormalSize();
        // Uses width() and height(), so the unwrapped size has to be fixed before this.
        place();
        widenForCaption();
    }

    bool event(QEvent *event) override
    {
        // QMessageBox sizes itself anew at each layout request and would
        // wrap the lines again.
        if (event->type() == QEvent::LayoutRequest && m_unwrapped)
            return QDialog::event(event);
        return QMessageBox::event(event);
    }

private:
    // QMessageBox wraps a text wider than a fixed number of pixels
    // (MessageWrapWidth), so that at a larger size of the window it would
    // wrap lines that fit at the normal size: a line is wrapped only where it
    // would be at 100 %, and where the screen is too narrow.
    void keepLinesOfTheNormalSize()
    {
        const double factor = interfaceScale().factor;
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        // The label is found by the object name Qt gives it; without it, at 100 % or less, or when
        // the text was not wrapped anyway, Qt's own layout stays.
        if (factor <= 1 || label == nullptr || !label->wordWrap())
            return;
        const QRect area = screen() ? screen()->availableGeometry() : QRect();
        // On a work area 1920 wide the limit is min(960, 500) = 500, so at a factor of 1.5 the
        // unwrapped box may be up to 750 wide. Without a screen the limit is 0 and the text stays
        // wrapped.
        const int normalLimit = std::min(area.width() / 2, MessageWrapWidth);
        label->setWordWrap(false);
        // The layout has to be worked out again after the change, or the minimum size would still
        // be that of the wrapped label.
        layout()->activate();
        const QSize unwrapped = layout()->totalMinimumSize();
        if (unwrapped.width() > normalLimit * factor || unwrapped.width() > area.width()) {
            label->setWordWrap(true);
            return;
        }
        // Set before the size is fixed, so that event() already keeps the layout requests that
        // follow away from QMessageBox.
        m_unwrapped = true;
        setFixedSize(unwrapped);
    }

    void place()
    {
        // A window to stand beside takes precedence over position and monitor.
        if (m_beside && canPlaceWindows()) {
            placeBeside();
            return;
        }
        // One negative coordinate alone does not centre the box, since it is valid on a monitor
        // left of or above the primary one.
        const bool centred = (m_position.x() < 0 && m_position.y() < 0) || !canPlaceWindows();
        if (centred) {
            // A box of 400 x 200 in a work area of 1920 x 1040 at the origin goes to (760, 420).
            const QRect area = centringArea(m_monitor);
            if (area.isValid())
                move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
            return;
        }
        int x = m_position.x();
        int y = m_position.y();
        FitToWorkArea(x, y, width(), height());
        move(x, y);
    }

    void placeBeside()
    {
        // The box's frame is not there before it is shown: it is taken to be
        // as wide as the window's.
        const QRect window = m_beside->frameGeometry();
        const QRect inner = m_beside->geometry();
        const QMargins frame(inner.left() - window.left(), inner.top() - window.top(),
            window.right() - inner.right(), window.bottom() - inner.bottom());
        // move() sets the corner of the frame, so the room needed is that of the box with its
        // frame.
        const QSize size = this->size().grownBy(frame);
        constexpr int Gap = 8;
        // QRect's right() and bottom() are the last pixels inside, hence the + 1. A window from x
        // = 100 with a width of 800 has right() 899, so the box starts at 908 and 8 pixels stay
        // free.
        const QPoint candidates[] = {
            {window.right() + 1 + Gap, window.top()},
            {window.left() - Gap - size.width(), window.top()},
            {window.left(), window.bottom() + 1 + Gap},
            {window.left(), window.top() - Gap - size.height()},
        };
        for (const QPoint &corner : candidates) {
            // The whole box has to fit in the work area of the screen nearest to its corner; a
            // place where it would straddle two monitors is passed over.
            QScreen *screen = screenNearest(corner);
            if (screen && screen->availableGeometry().contains(QRect(corner, size))) {
                move(corner);
                return;
            }
        }
        // No side has room: the place to the right is moved into the work area and may cover part
        // of the window.
        int x = candidates[0].x();
        int y = candidates[0].y();
        FitToWorkArea(x, y, size.width(), size.height());
        move(x, y);
    }

    void widenForCaption()
    {
        if (m_caption.isEmpty())
            return;
        setWindowTitle(m_caption);
        // The 50 scaled pixels leave room for what the title bar holds beside the caption.
        const int needed = QFontMetrics(font()).horizontalAdvance(m_caption) + interfaceScale().pixels(50);
        if (width() < needed)
            setFixedSize(needed, height());
    }

    QPoint m_position = CenterPos;
    const QWidget *m_beside = nullptr;
    DialogMonitor m_monitor = DialogMonitor::ActiveWindow;
    QString m_caption;
    bool m_unwrapped = false;
};

QMessageBox::StandardButton resultOf(const QMessageBox &box)
{
    // Null when the box was closed without a button being chosen.
    QAbstractButton *clicked = box.clickedButton();
    return clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
}

QMessageBox::StandardButton showMessage(const QString &caption, const QString &message,
    QMessageBox::Icon kind, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
    QPoint position, const QWidget *beside, int timeout, DialogMonitor monitor)
{
    // Declared before the box and its destroyer, so that it outlives them: the handler below
    // writes to it by reference, also when close() ends the box.
    bool finished = false;
    // The parent may go away while the box waits (its events keep running),
    // and would take the box with it; the guard sees that.
    QPointer<PositionedMessageBox> box
        = new PositionedMessageBox(kind, message, buttons, QApplication::activeWindow());
    // Deletes the box on every way out, exceptions included. When the parent has already deleted
    // it, the pointer is null and the delete does nothing.
    struct Destroyer
    {
        QPointer<PositionedMessageBox> &box;
        ~Destroyer() { delete box.data(); }
    } destroyer{box};

    translateButtons(*box);
    box->setDefaultButton(defaultButton);
    box->setPlacement(position, monitor);
    box->setBeside(beside);
    box->setCaption(caption);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);

    if (timeout <= 0) {
        box->exec();
        // The box is null here if its parent was destroyed during exec().
        return box ? resultOf(*box) : QMessageBox::NoButton;
    }

    // The timed box waits without blocking: the other windows' commands run
    // during the wait, nested within this call.
    QObject::connect(box, &QDialog::finished, box, [&finished] { finished = true; });
    // Has to be set before show(), as Qt ignores a change of modality while the window is visible.
    box->setWindowModality(Qt::NonModal);
    box->show();
    // Each tick sleeps 100 ms, so a timeout of 3 makes 30 ticks; the time spent handling events
    // comes on top. A click is noticed only after the sleep of its tick.
    for (int ticks = timeout * 10; ticks > 0; --ticks) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (finished || !box)
            break;
    }
    if (box && finished)
        return resultOf(*box);
    if (box)
        box->close();
    // Reached when the time ran out, and also when the box went away with its parent.
    return QMessageBox::Ok;
}

} // namespace

QMessageBox::StandardButton ShowMessageAt(const QString &caption, const QString &message,
    QMessageBox::Icon kind, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
    QPoint position, int timeout, DialogMonitor monitor)
{
    return showMessage(caption, message, kind, buttons, defaultButton, position, nullptr, timeout, monitor);
}

QMessageBox::StandardButton ShowMessageAt(const QString &caption, const QString &message,
    QMessageBox::Icon kind, QMessageBox::StandardButtons buttons, QPoint position, int timeout,
    DialogMonitor monitor)
{
    // Yes | No gives Yes, and Abort | Retry | Ignore gives Retry.
    const QMessageBox::StandardButton defaultButton = buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok
        : buttons.testFlag(QMessageBox::Yes)                                            ? QMessageBox::Yes
                                                                                        : QMessageBox::Retry;
    return ShowMessageAt(caption, message, kind, buttons, defaultButton, position, timeout, monitor);
}

QMessageBox::StandardButton InfoDialog(
    QPoint position, const QString &caption, const QString &message, DialogMonitor monitor)
{
    return ShowMessageAt(
        caption, message, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok, position, 0, monitor);
}

QMessageBox::StandardButton InfoDialog(QPoint position, const QString &message, DialogMonitor monitor)
{
    return InfoDialog(position, QString(), message, monitor);
}

QMessageBox::StandardButton infoDialogBeside(
    const QWidget *window, const QString &caption, const QString &message)
{
    // CenterPos takes effect only where windows cannot be placed, since the window decides
    // otherwise.
    return showMessage(caption, message, QMessageBox::Information, QMessageBox::Ok, QMessageBox::Ok,
        CenterPos, window, 0, DialogMonitor::ActiveWindow);
}

QMessageBox::StandardButton ErrorDialog(
    QPoint position, const QString &caption, const QString &message, DialogMonitor monitor)
{
    return ShowMessageAt(
        caption, message, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok, position, 0, monitor);
}

QMessageBox::StandardButton ErrorDialog(const QString &caption, const QString &message, DialogMonitor monitor)
{
    return ErrorDialog(CenterPos, caption, message, monitor);
}

QPoint BottomRightPos(const QWidget *control, QPoint offset)
{
    // geometry() is relative to the parent, so the corner is mapped through the parent; a
    // top-level widget's geometry is in screen coordinates already.
    const QRect place = control->geometry();
    QPoint corner(place.x() + place.width(), place.y() + place.height());
    if (const QWidget *parent = control->parentWidget())
        corner = parent->mapToGlobal(corner);
    return corner + offset;
}

void FitToWorkArea(int &x, int &y, int width, int height)
{
    // The screen is chosen by the corner alone, even if most of the window would lie on another
    // one.
    QScreen *screen = screenNearest(QPoint(x, y));
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const int left = area.x();
    const int top = area.y();
    const int right = area.x() + area.width(); // exclusive
    const int bottom = area.y() + area.height(); // exclusive
    // The margins grow with the window's size, as its dialogs do.
    const DesignScale scale = interfaceScale();
    // With a right edge of 1920, a width of 400 and x = 1700, the window would end at 2100, so x
    // becomes 1920 - 400 - 20 = 1500 at normal scale.
    if (x + width > right)
        x = right - width - scale.pixels(20);
    // Tested after the right edge, so that a window wider than the work area keeps its left side
    // visible and runs over on the right. The vertical tests follow the same order for the top.
    if (x < left)
        x = left + scale.pixels(20);
    if (y + height > bottom)
        y = bottom - height - scale.pixels(30);
    if (y < top)
        y = top + scale.pixels(20);
}
