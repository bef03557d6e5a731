#include "ui/BoardView.h"

#include "engine/CellMark.h"
#include "engine/SolverRun.h"
#include "ui/BoardAccessible.h"
#include "ui/BoardModel.h"
#include "ui/DesignFont.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolTip>

#include <cmath>

namespace {

const QColor White(255, 255, 255);
const QColor LightRed(255, 200, 200);
const QColor LightGreen(185, 255, 185);
const QColor LightYellow(255, 255, 149);
const QColor LineBlue(0, 120, 179);
const QColor GivenRed(255, 0, 0);
const QColor TextBlack(0, 0, 0);
const QColor HintBlue(190, 215, 255);
const QColor HintViolet(200, 160, 255);
const QColor CandidateGrey(80, 80, 80);
// A candidate the hint takes out is struck through in the hint's violet,
// darker; one that stands out is drawn bold on a sand disc.
const QColor HintStroke(120, 60, 200);
const QColor StandOutSand(255, 214, 150);
const QColor StandOutInk(0, 60, 150);

// The design's side of the view: its cells, lines and border.
constexpr int DesignSide = 228;
// The design's font of the cells' digits: Tahoma, bold, 13 pixels high.
constexpr int DesignFontPixels = 13;
// The editor's text margin on the left, its own margins on both sides and
// room for the caret: what a widened editor needs beside its text.
constexpr int EditorTextMargin = 6;
constexpr int EditorTextSpace = EditorTextMargin + 2 * 2 + 2;

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QColor cellBackground(bool editorState, bool run, bool step, int mark)
{
    if (editorState)
        return White;
    if (!run)
        return LightYellow;
    if (step) {
        if (mark & CellMark::Recent)
            return LightGreen;
        if (mark & CellMark::Sure)
            return LightYellow;
    }
    return LightRed;
}

QString qtInputMask(const QString &mask)
{
    // The board view's edit masks write "9" for an optional digit and "0"
    // for a required one; Qt's input masks use the two the other way round.
    QString qtMask = mask;
    for (QChar &c : qtMask) {
        if (c == QLatin1Char('9'))
            c = QLatin1Char('0');
        else if (c == QLatin1Char('0'))
            c = QLatin1Char('9');
    }
    return qtMask;
}

QColor hintBackground(bool hintCell)
{
    return hintCell ? HintViolet : HintBlue;
}

QColor cellTextColor(int mark)
{
    return (mark & CellMark::Given) ? GivenRed : TextBlack;
}

QColor BoardOverlay::background(int, int) const
{
    return {};
}

DigitMask BoardOverlay::highlightedCandidates(int, int) const
{
    return 0;
}

void BoardOverlay::paintUnder(QPainter &, int, int, const QRect &) const
{ }

void BoardOverlay::paintOver(QPainter &, int, int, const QRect &) const
{ }

BoardView::BoardView(BoardModel &board, SolverRun &run, QWidget *parent)
    : QWidget(parent), m_board(board), m_run(run)
{
    // The run may outlive the view, or the view the run.
    run.onRunOrStepChanged([view = QPointer<BoardView>(this)] {
        if (view)
            view->runOrStepChanged();
    });
    setObjectName(QStringLiteral("Feld"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);

    // The editor is reached through the view, never by Tab on its own.
    m_editor = new QLineEdit(this);
    m_editor->setObjectName(QStringLiteral("FeldEditor"));
    m_editor->setFocusPolicy(Qt::ClickFocus);
    m_editor->setFrame(false);
    // The view draws the cell under the editor, candidates included.
    m_editor->setAutoFillBackground(false);
    m_editor->hide();
    m_editor->installEventFilter(this);
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString &text) {
        // The cell always holds what its editor shows.
        m_board.SetCellText(m_col, m_row, text, BoardModel::CellSource::Player);
    });
    m_board.cellsChanged.connect([this] { cellsChanged(); });
    m_board.marksChanged.connect([this] { m_repaint.request(); });
    m_board.hintChanged.connect([this] { hintChanged(); });
    connect(qApp, &QApplication::focusChanged, this, [this] { followFocus(); });
    setScale(m_scale);
    installBoardAccessibility();
}

void BoardView::setScale(const DesignScale &scale)
{
    m_scale = scale;
    setFont(designFont(m_scale.pixels(DesignFontPixels), true));
    m_editor->setFont(font());
    m_editor->setTextMargins(m_scale.pixels(EditorTextMargin), 0, 0, 0);
    placeEditor();
    update();
}

BoardView::~BoardView()
{
    // The editor and the focus go while the widget's own part is already
    // gone; nothing may reach this object then.
    disconnect(qApp, nullptr, this, nullptr);
    m_editor->removeEventFilter(this);
}

void BoardView::cellsChanged()
{
    if (m_editor->isVisible() && m_editor->text() != m_board.GetCellText(m_col, m_row))
        loadEditor();
    m_repaint.request();
    announceCurrentCell(*this, false);
}

void BoardView::hintChanged()
{
    if (!m_board.hintShown())
        QToolTip::hideText();
    tintEditor();
    update();
}

void BoardView::tintEditor()
{
    // The editor lies over the current cell, which the view draws under it;
    // one widened over the cells beside it covers them with the current
    // cell's background.
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Base, m_wholeText ? backgroundOf(m_col, m_row) : QColor(Qt::transparent));
    m_editor->setPalette(palette);
}

void BoardView::setCandidatesShown(bool shown)
{
    if (m_candidatesShown == shown)
        return;
    m_candidatesShown = shown;
    update();
    announceCurrentCell(*this, false);
}

void BoardView::addOverlay(const BoardOverlay *overlay)
{
    m_overlays.push_back(overlay);
    m_repaint.request();
}

QRect BoardView::textPlace(const QRect &cell)
{
    // At 8, 4 of a cell of 24 pixels.
    const DesignScale scale{cell.width() / 24.0};
    return cell.adjusted(scale.pixels(8), scale.pixels(4), 0, 0);
}

QRect BoardView::candidatePlace(const QRect &cell, int digit)
{
    // A third of the cell each, a pixel of the design apart from the lines
    // around it.
    const int side = cell.width() / 3;
    const int gap = std::max(1, cell.width() / 24);
    return {cell.left() + (digit - 1) % 3 * side + gap, cell.top() + (digit - 1) / 3 * side + gap, side - gap,
        side - gap};
}

bool BoardView::showHintTip(const QPoint &point, const QPoint &globalPoint)
{
    const QPoint cell = m_board.hintCell();
    if (cell.x() < 0 || !cellRect(cell.x(), cell.y()).contains(point))
        return false;
    QToolTip::showText(globalPoint, m_board.hintText(), this, cellRect(cell.x(), cell.y()));
    return true;
}

bool BoardView::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (!showHintTip(help->pos(), help->globalPos()))
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void BoardView::setCurrentCell(int col, int row)
{
    if (col == m_col && row == m_row)
        return;
    m_col = col;
    m_row = row;
    placeEditor();
    // What the editor covers is drawn by the view from now on.
    m_repaint.request();
    currentCellChanged();
    announceCurrentCell(*this, true);
}

void BoardView::setEditorState(bool on)
{
    if (m_editorState == on)
        return;
    m_editorState = on;
    placeEditor();
    update();
}

bool BoardView::editorOpen() const
{
    return m_editorState && m_editingOption;
}

BoardGeometry BoardView::screenGeometry(qreal ratio) const
{
    return BoardGeometry::at(m_scale.factor * ratio, static_cast<int>(std::lround(width() * ratio)));
}

QRect BoardView::cellRect(int col, int row) const
{
    // On a screen that Qt draws at a fraction of its pixels, the cell's
    // pixels lie between the view's: the rectangle takes those wholly inside.
    const qreal ratio = devicePixelRatioF();
    const QRect cell = screenGeometry(ratio).cellRect(col, row);
    const int left = static_cast<int>(std::ceil(cell.x() / ratio));
    const int top = static_cast<int>(std::ceil(cell.y() / ratio));
    const int right = static_cast<int>(std::floor((cell.x() + cell.width()) / ratio));
    const int bottom = static_cast<int>(std::floor((cell.y() + cell.height()) / ratio));
    return {left, top, right - left, bottom - top};
}

void BoardView::runOrStepChanged()
{
    if (m_paintedRun != m_run.isRunning() || m_paintedStep != m_run.isSingleStep())
        m_repaint.request();
}

QSize BoardView::sizeHint() const
{
    const int side = m_scale.pixels(DesignSide);
    return {side, side};
}

QString BoardView::FeldGetEditMask(int, int) const
{
    // One optional digit, 0 to 9, in every cell.
    return QStringLiteral("9");
}

bool BoardView::FeldKeyDown(int Key)
{
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter)
        return false;
    if (m_col < 8)
        setCurrentCell(m_col + 1, m_row);
    else
        setCurrentCell(0, m_row < 8 ? m_row + 1 : 0);
    return true;
}

void BoardView::FeldEnter()
{
    m_editingOption = true;
    placeEditor();
    announceCurrentCell(*this, true);
}

void BoardView::FeldExit()
{
    m_editingOption = false;
    placeEditor();
}

void BoardView::followFocus()
{
    // The window's own focus widget decides: a dialog or another program
    // taking the keyboard leaves the view's editing as it was.
    const QWidget *focus = window()->focusWidget();
    // The menu bar holds the keyboard only while its menus are walked with
    // the keyboard, and gives it back when they close: a menu does not take
    // the focus from the view.
    if (qobject_cast<const QMenuBar *>(focus))
        return;
    const bool within = focus == this || focus == m_editor;
    if (within == m_editingOption)
        return;
    if (within)
        FeldEnter();
    else
        FeldExit();
}

void BoardView::placeEditor()
{
    if (!editorOpen()) {
        if (m_editor->isVisible()) {
            // Keep the focus in the view while its editor closes.
            if (m_editor->hasFocus())
                setFocus(Qt::OtherFocusReason);
            m_editor->hide();
        }
        return;
    }
    loadEditor();
    m_editor->show();
    if (hasFocus())
        m_editor->setFocus(Qt::OtherFocusReason);
}

bool BoardView::fitsEditMask(const QString &text)
{
    return text.isEmpty() || (text.size() == 1 && isAsciiDigit(text[0]));
}

void BoardView::loadEditor()
{
    const QString &text = m_board.GetCellText(m_col, m_row);
    QRect place = cellRect(m_col, m_row);
    // A longer text from a file is shown whole: the editor widens over the
    // cells beside it and takes no keys until a digit or a deletion
    // replaces the text.
    m_wholeText = !fitsEditMask(text);
    if (m_wholeText) {
        const int width = m_editor->fontMetrics().horizontalAdvance(text) + m_scale.pixels(EditorTextSpace);
        const QRect inner = cellRect(0, 0).united(cellRect(8, 8));
        place.setWidth(qMin(qMax(width, place.width()), inner.width()));
        if (place.right() > inner.right())
            place.moveRight(inner.right());
        m_editor->setInputMask(QString());
    } else {
        m_editor->setInputMask(qtInputMask(FeldGetEditMask(m_col, m_row)));
    }
    m_editor->setReadOnly(m_wholeText);
    tintEditor();
    m_editor->setGeometry(place);
    m_editor->setText(text);
    selectEditorText();
}

void BoardView::selectEditorText()
{
    // A digit typed into a filled cell replaces it; an empty cell shows the
    // caret.
    if (m_editor->text().isEmpty())
        m_editor->setCursorPosition(0);
    else
        m_editor->selectAll();
}

bool BoardView::replaceWholeText(const QKeyEvent &event)
{
    const QString typed = event.text();
    const bool digit = typed.size() == 1 && isAsciiDigit(typed[0]);
    const bool deletion = event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete;
    if (!digit && !deletion)
        return false;
    // The model has the editor show the new text, with its mask; the caret
    // stands behind the digit, as after any digit typed.
    m_board.SetCellText(m_col, m_row, digit ? typed : QString(), BoardModel::CellSource::Player);
    if (digit)
        m_editor->end(false);
    return true;
}

bool BoardView::isWindowShortcut(const QKeyEvent &event) const
{
    const QKeySequence pressed(event.keyCombination());
    const auto actions = window()->findChildren<QAction *>();
    for (const QAction *action : actions) {
        const QList<QKeySequence> shortcuts = action->shortcuts();
        for (const QKeySequence &shortcut : shortcuts) {
            if (shortcut.matches(pressed) == QKeySequence::ExactMatch)
                return true;
        }
    }
    return false;
}

bool BoardView::moveByKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    if (mods != Qt::NoModifier && !ctrl)
        return false;
    int col = m_col;
    int row = m_row;
    switch (event.key()) {
    case Qt::Key_Left:
        col = qMax(0, col - 1);
        break;
    case Qt::Key_Right:
        col = qMin(8, col + 1);
        break;
    case Qt::Key_Up:
        row = qMax(0, row - 1);
        break;
    case Qt::Key_Down:
        row = qMin(8, row + 1);
        break;
    case Qt::Key_Home:
        col = 0;
        if (ctrl)
            row = 0;
        break;
    case Qt::Key_End:
        col = 8;
        if (ctrl)
            row = 8;
        break;
    case Qt::Key_PageUp:
        row = 0;
        break;
    case Qt::Key_PageDown:
        row = 8;
        break;
    default:
        return false;
    }
    if (ctrl && event.key() != Qt::Key_Home && event.key() != Qt::Key_End)
        return false;
    setCurrentCell(col, row);
    return true;
}

void BoardView::moveFocusOut(bool next)
{
    // Steps over the view and its editor along the window's focus chain.
    QWidget *w = this;
    for (;;) {
        w = next ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w == this)
            return;
        if (w != m_editor && w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus)
            && w->window() == window()) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

bool BoardView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ToolTip) {
        // The editor lies over the current cell, which may be the hinted one.
        const auto *help = static_cast<QHelpEvent *>(event);
        showHintTip(m_editor->mapTo(this, help->pos()), help->globalPos());
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The line edit claims Ctrl+V and other keys for itself; the window's
        // menu shortcuts act first, also while a cell is being edited.
        auto *key = static_cast<QKeyEvent *>(event);
        if (isWindowShortcut(*key)) {
            key->ignore();
            return true;
        }
        return false;
    }
    switch (event->type()) {
    case QEvent::ContextMenu:
        // The right button takes candidates out and puts them back.
        return m_candidatesShown;
    case QEvent::FocusIn:
        // Losing the focus took the selection; a digit typed now replaces
        // the cell's text again.
        selectEditorText();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        // A click on the cell being edited selects its text as a click on
        // any other cell does; placing the caret behind the digit would
        // leave the one-digit mask no room for the next one. A widened
        // editor lies over other cells, which a click on it moves to.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton
            && toggleCandidateAt(m_editor->mapTo(this, mouse->position().toPoint())))
            return true;
        if ((mouse->button() | mouse->buttons()) & ~Qt::RightButton) {
            if (event->type() == QEvent::MouseButtonPress) {
                moveToCellAt(m_editor->mapTo(this, mouse->position().toPoint()));
                selectEditorText();
            }
            return true;
        }
        return false;
    }
    case QEvent::KeyPress:
        break;
    default:
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    if (FeldKeyDown(key->key()) || toggleCandidateByKey(*key))
        return true;
    switch (key->key()) {
    case Qt::Key_Tab:
        moveFocusOut(true);
        return true;
    case Qt::Key_Backtab:
        moveFocusOut(false);
        return true;
    default:
        if (moveByKey(*key))
            return true;
        // A digit or a deletion replaces a longer text whole.
        return m_wholeText && replaceWholeText(*key);
    }
}

void BoardView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    if (editorOpen() && m_editor->isVisible()) {
        m_editor->setFocus(event->reason());
        // The line edit puts its caret before the mask's blank when the
        // focus comes by Tab.
        selectEditorText();
    }
}

void BoardView::takeKey(const QKeyEvent &event)
{
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.text(), event.isAutoRepeat(),
        static_cast<ushort>(event.count()));
    if (editorOpen() && m_editor->isVisible()) {
        m_editor->setFocus(Qt::OtherFocusReason);
        QApplication::sendEvent(m_editor, &copy);
    } else {
        keyPressEvent(&copy);
    }
}

void BoardView::keyPressEvent(QKeyEvent *event)
{
    if (FeldKeyDown(event->key()) || toggleCandidateByKey(*event))
        return;
    if (moveByKey(*event))
        return;
    // The view holds the focus only until its editor opens: a digit typed
    // in between belongs to the editor. (Keys the editor passes on reach the
    // view too, but with the focus in the editor.)
    if (hasFocus() && editorOpen() && m_editor->isVisible() && !event->text().isEmpty()) {
        takeKey(*event);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool BoardView::toggleCandidateByKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (!m_candidatesShown || !editorOpen() || mods != Qt::ControlModifier || event.key() < Qt::Key_1
        || event.key() > Qt::Key_9)
        return false;
    m_board.toggleCandidate(m_col, m_row, event.key() - Qt::Key_0);
    return true;
}

bool BoardView::toggleCandidateAt(QPoint point)
{
    if (!m_candidatesShown || !m_editorState)
        return false;
    const std::optional<QPoint> at = cellAt(point);
    if (!at)
        return false;
    const int col = at->x();
    const int row = at->y();
    const qreal ratio = devicePixelRatioF();
    const QRect cell = screenGeometry(ratio).cellRect(col, row);
    const QPoint onScreen = screenPoint(point, ratio);
    if (!cell.contains(onScreen) || !m_board.isEmpty(col, row))
        return false;
    for (int digit = 1; digit <= 9; ++digit) {
        if (candidatePlace(cell, digit).contains(onScreen)) {
            setCurrentCell(col, row);
            m_board.toggleCandidate(col, row, digit);
            return true;
        }
    }
    return false;
}

void BoardView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton && toggleCandidateAt(event->position().toPoint())) {
        if (!m_editor->hasFocus())
            setFocus(Qt::MouseFocusReason);
        return;
    }
    moveToCellAt(event->position().toPoint());
    if (!m_editor->hasFocus())
        setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

QPoint BoardView::screenPoint(QPoint point, qreal ratio)
{
    return {static_cast<int>(point.x() * ratio), static_cast<int>(point.y() * ratio)};
}

std::optional<QPoint> BoardView::cellAt(QPoint point) const
{
    // A point on a line belongs to the cell left of it or above it.
    const qreal ratio = devicePixelRatioF();
    const BoardGeometry g = screenGeometry(ratio);
    const QPoint p = screenPoint(point, ratio) - QPoint(g.start, g.start);
    if (p.x() < 0 || p.y() < 0 || p.x() / g.pitch() > 8 || p.y() / g.pitch() > 8)
        return std::nullopt;
    return QPoint(p.x() / g.pitch(), p.y() / g.pitch());
}

void BoardView::moveToCellAt(QPoint point)
{
    if (const std::optional<QPoint> cell = cellAt(point))
        setCurrentCell(cell->x(), cell->y());
}

void BoardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_paintedRun = m_run.isRunning();
    m_paintedStep = m_run.isSingleStep();
    // From here on in pixels of the screen, or of the image that the view
    // is drawn into.
    const qreal ratio = painter.device()->devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    const BoardGeometry g = screenGeometry(ratio);

    // A sunken border, then the view's own lines and the cells.
    const QRect outer(0, 0, g.side, g.side);
    painter.fillRect(outer, palette().color(QPalette::Mid));
    const QColor dark = palette().color(QPalette::Dark);
    painter.fillRect(0, 0, g.side, g.bevel, dark);
    painter.fillRect(0, 0, g.bevel, g.side, dark);
    const QColor light = palette().color(QPalette::Light);
    painter.fillRect(0, g.side - g.bevel, g.side, g.bevel, light);
    painter.fillRect(g.side - g.bevel, 0, g.bevel, g.side, light);
    painter.fillRect(outer.adjusted(g.bevel, g.bevel, -g.bevel, -g.bevel), palette().color(QPalette::Shadow));
    painter.fillRect(g.grid(), LineBlue);

    painter.setFont(designFont(g.fontPixels, true));
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col)
            FeldDrawCell(painter, col, row, g.cellRect(col, row));
    }
}

QColor BoardView::backgroundOf(int col, int row) const
{
    if (m_board.hinted(col, row))
        return hintBackground(m_board.hintCell() == QPoint(col, row));
    // The features' colours belong to the editing state; a run and its end
    // look as the board always did.
    if (m_editorState) {
        for (const BoardOverlay *overlay : m_overlays) {
            const QColor colour = overlay->background(col, row);
            if (colour.isValid())
                return colour;
        }
    }
    return cellBackground(
        m_editorState, m_run.isRunning(), m_run.isSingleStep(), m_board.GetCellMark(col, row));
}

void BoardView::FeldDrawCell(QPainter &painter, int ACol, int ARow, const QRect &Rect)
{
    const BoardGeometry g = screenGeometry(painter.device()->devicePixelRatioF());
    const int mark = m_board.GetCellMark(ACol, ARow);
    const QColor background = backgroundOf(ACol, ARow);
    // The lines right of and below Rect start at its right and bottom edges;
    // a line between boxes takes the cell's edge beside it as well.
    const int left = Rect.left();
    const int top = Rect.top();
    const int right = Rect.left() + Rect.width();
    const int bottom = Rect.top() + Rect.height();

    painter.fillRect(Rect, background);
    if (ACol < 8) {
        const int width = ACol % 3 == 2 ? g.boxLine : g.line;
        painter.fillRect(right + g.line - width, top, width, bottom + g.line - top, LineBlue);
    }
    if (ARow < 8) {
        const int width = ARow % 3 == 2 ? g.boxLine : g.line;
        painter.fillRect(left, bottom + g.line - width, right + g.line - left, width, LineBlue);
    }
    if (m_editorState) {
        for (const BoardOverlay *overlay : m_overlays)
            overlay->paintUnder(painter, ACol, ARow, Rect);
    }
    // The open editor shows the current cell's text itself.
    const bool underEditor = ACol == m_col && ARow == m_row && m_editor->isVisible();
    const QString &text = m_board.GetCellText(ACol, ARow);
    if (!text.isEmpty() && !underEditor) {
        painter.setPen(cellTextColor(mark));
        painter.setClipRect(Rect);
        painter.drawText(textPlace(Rect), Qt::AlignLeft | Qt::AlignTop, text);
        painter.setClipping(false);
    }
    if (!m_editorState)
        return;
    if (m_candidatesShown && m_board.isEmpty(ACol, ARow))
        drawCandidates(painter, ACol, ARow, Rect);
    for (const BoardOverlay *overlay : m_overlays)
        overlay->paintOver(painter, ACol, ARow, Rect);
}

void BoardView::drawCandidates(QPainter &painter, int col, int row, const QRect &cell)
{
    const DigitMask candidates = m_board.candidates(col, row);
    const DigitMask removed = m_board.hintRemoves(col, row);
    DigitMask standOut = 0;
    for (const BoardOverlay *overlay : m_overlays)
        standOut = static_cast<DigitMask>(standOut | overlay->highlightedCandidates(col, row));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The cell is in pixels of the screen: 24 of them at 100 %, where the
    // candidates' font is 7 pixels high.
    const double scale = cell.width() / 24.0;
    const QFont candidateFont = designFont(std::max(1, cell.height() * 7 / 24));
    for (int digit = 1; digit <= 9; ++digit) {
        if (!(candidates & maskOf(digit)))
            continue;
        const QRect place = candidatePlace(cell, digit);
        QFont font = candidateFont;
        if (standOut & maskOf(digit)) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(StandOutSand);
            painter.drawEllipse(place);
            font.setBold(true);
            painter.setPen(StandOutInk);
        } else {
            painter.setPen(CandidateGrey);
        }
        painter.setFont(font);
        // The digit's ink in the middle of its place: a line of the font is
        // higher than the place.
        const QString text(QChar(u'0' + digit));
        const QRect ink = QFontMetrics(font).tightBoundingRect(text);
        painter.drawText(QPoint(place.left() + (place.width() - ink.width()) / 2 - ink.left(),
                             place.top() + (place.height() - ink.height()) / 2 - ink.top()),
            text);
        if (removed & maskOf(digit)) {
            painter.setPen(QPen(HintStroke, 1.5 * scale));
            const int inset = std::max(1, static_cast<int>(std::lround(scale)));
            painter.drawLine(
                place.bottomLeft() + QPoint(inset, -inset), place.topRight() + QPoint(-inset, inset));
        }
    }
    painter.restore();
}
