#pragma once

#include <QMessageBox>
#include <QPoint>

class QWidget;

// The monitor on which a centred dialog appears.
enum class DialogMonitor {
    Desktop = 0, // the whole desktop, all monitors together
    Primary = 1, // the primary monitor
    MainWindow = 2, // the monitor of the program's main window
    ActiveWindow = 3, // the monitor of the active window
};

// A position whose two coordinates are both negative centres the dialog.
inline constexpr QPoint CenterPos{-1, -1};

// Shows a message box of the given kind with its icon, its standard title
// (or caption when that is not empty, widened so that the caption fits) and
// the buttons in a row. The top-left corner goes to position, moved inside
// the work area of the nearest monitor; CenterPos centres the box on the
// chosen monitor. The box stays on top. With timeout > 0 the box closes
// itself after about timeout seconds and the result is Ok; meanwhile the
// program's events are handled. Returns the button that closed the box.
QMessageBox::StandardButton ShowMessageAt(const QString &caption, const QString &message,
    QMessageBox::Icon kind, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
    QPoint position, int timeout, DialogMonitor monitor);

// The same; the default button is Ok if buttons hold it, else Yes if they
// hold it, else Retry.
QMessageBox::StandardButton ShowMessageAt(const QString &caption, const QString &message,
    QMessageBox::Icon kind, QMessageBox::StandardButtons buttons, QPoint position, int timeout,
    DialogMonitor monitor);

// An information box with one OK button; an empty caption gives the
// standard title "Information".
QMessageBox::StandardButton InfoDialog(QPoint position, const QString &caption, const QString &message,
    DialogMonitor monitor = DialogMonitor::ActiveWindow);
QMessageBox::StandardButton InfoDialog(
    QPoint position, const QString &message, DialogMonitor monitor = DialogMonitor::ActiveWindow);

// An information box beside a window, so that it hides none of it: right
// of the window where the work area has room, else left of it, else below
// or above it; where none has room, at the window's right edge moved into
// the work area (FitToWorkArea).
QMessageBox::StandardButton infoDialogBeside(
    const QWidget *window, const QString &caption, const QString &message);

// An error box with one OK button, at position or centred.
QMessageBox::StandardButton ErrorDialog(QPoint position, const QString &caption, const QString &message,
    DialogMonitor monitor = DialogMonitor::ActiveWindow);
QMessageBox::StandardButton ErrorDialog(
    const QString &caption, const QString &message, DialogMonitor monitor = DialogMonitor::ActiveWindow);

// The lower-right corner of control in screen coordinates, moved by offset.
QPoint BottomRightPos(const QWidget *control, QPoint offset = QPoint(0, 0));

// Moves (x, y) so that a window of width x height placed there lies inside
// the work area of the monitor nearest to (x, y): 20 pixels inside the right,
// left and top edges, 30 pixels above the bottom edge where it had to move.
void FitToWorkArea(int &x, int &y, int width, int height);
