#pragma once

#include "analysis/Geometry.h"
#include "ui/BoardGeometry.h"
#include "ui/DesignScale.h"
#include "ui/QueuedRepaint.h"
#include "ui/Signal.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class BoardModel;
class QLineEdit;
class QPainter;
class SolverRun;

// The background of a cell as the board view draws it: white in the editor
// state; during a run light red, and in a single-step run light green for a
// Recent cell and light yellow for a Sure one; light yellow otherwise.
QColor cellBackground(bool editorState, bool run, bool step, int mark);
// The backgrounds of a hint: the cells it rests on light blue, the cell it
// is about violet. Both stand apart from the run's colours also for eyes
// that do not tell red from green.
QColor hintBackground(bool hintCell);
// Red for a Given cell, black for every other.
QColor cellTextColor(int mark);
// The QLineEdit input mask for an edit mask of the program.
QString qtInputMask(const QString &mask);

// What a feature draws on the board in the editing state, over what the
// board itself draws there (white cells, their texts and candidates).
class BoardOverlay
{
public:
    virtual ~BoardOverlay() = default;
    // The cell's background; an invalid colour leaves it white.
    virtual QColor background(int col, int row) const;
    // Candidates of the cell that stand out.
    virtual DigitMask highlightedCandidates(int col, int row) const;
    // Drawn on the cell's background, under its text; cell is its
    // rectangle. The painter draws in pixels of the screen
    // (BoardView::screenGeometry): what is drawn grows with the cell, 24
    // pixels wide at 100 %.
    virtual void paintUnder(QPainter &painter, int col, int row, const QRect &cell) const;
    // Drawn over the cell's text and candidates, as paintUnder draws.
    virtual void paintOver(QPainter &painter, int col, int row, const QRect &cell) const;
};

// The 9 x 9 board of a BoardModel, drawn by the view itself, with one
// always-open cell editor over the current cell while the view has the
// focus and the window is in its editing state; what is typed there goes
// into the model at once. Cells are addressed (column, row), each counted
// from 0. The view is drawn in pixels of the screen, at its scale times
// the screen's device pixel ratio, so that its lines and digits are sharp at
// every size of the window.
class BoardView : public QWidget
{
public:
    // run gives the flags Run and Step by which cells are coloured.
    BoardView(BoardModel &board, SolverRun &run, QWidget *parent);
    ~BoardView() override;

    BoardModel &board() const { return m_board; }
    int currentCol() const { return m_col; }
    int currentRow() const { return m_row; }
    void setCurrentCell(int col, int row);
    Signal<> currentCellChanged;

    // The candidates of the empty cells, drawn in the editing state; Ctrl
    // and a digit take one out of the current cell or put it back, and so
    // does a click with the right button on its place.
    bool candidatesShown() const { return m_candidatesShown; }
    void setCandidatesShown(bool shown);
    // Overlays are drawn in the order added; each lives as long as the view.
    void addOverlay(const BoardOverlay *overlay);
    // What an overlay draws changed.
    void overlaysChanged() { m_repaint.request(); }
    // The place of a candidate's digit in a cell's rectangle, both in
    // pixels of the screen (screenGeometry).
    static QRect candidatePlace(const QRect &cell, int digit);
    // Where a cell's text is drawn in its rectangle.
    static QRect textPlace(const QRect &cell);

    // On in the window's editing state; switching it off closes the editor.
    bool editorState() const { return m_editorState; }
    void setEditorState(bool on);
    // On while the view (or its editor) has the keyboard focus.
    bool editingOption() const { return m_editingOption; }

    // The size of the window, which the view's font, its editor and its
    // drawing follow; the window sets the view's place.
    const DesignScale &scale() const { return m_scale; }
    void setScale(const DesignScale &scale);

    QLineEdit *editor() const { return m_editor; }
    bool editorOpen() const;
    // The rectangle of a cell in the view's coordinates, the lines around it
    // left out.
    QRect cellRect(int col, int row) const;
    // The view's measures in pixels of a screen, or an image, of device
    // pixel ratio: its scale times the ratio.
    BoardGeometry screenGeometry(qreal ratio) const;

    // Draws one cell (ACol, ARow) in Rect, right and bottom exclusive, in
    // pixels of the painter's device (screenGeometry).
    void FeldDrawCell(QPainter &painter, int ACol, int ARow, const QRect &Rect);

    // The edit mask of the cell editor: "9" admits one optional digit, "0"
    // one required digit (qtInputMask turns it into a Qt input mask).
    QString FeldGetEditMask(int ACol, int ARow) const;

    // A key meant for the board that reached another widget: the open cell
    // editor takes it as typed there.
    void takeKey(const QKeyEvent &event);

    // Enter moves to the next cell, row by row, from the last back to the
    // first, and is consumed: neither the cell editor nor the view's own key
    // handling sees it. False for every other key.
    bool FeldKeyDown(int Key);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void FeldEnter();
    void FeldExit();
    void followFocus();
    bool moveByKey(const QKeyEvent &event);
    void moveFocusOut(bool next);
    bool isWindowShortcut(const QKeyEvent &event) const;
    void placeEditor();
    // The cell (column, row) under a point of the view; none outside the
    // cells and the lines between them.
    std::optional<QPoint> cellAt(QPoint point) const;
    // A point of the view in pixels of a screen of device pixel ratio.
    static QPoint screenPoint(QPoint point, qreal ratio);
    // Makes the cell under a point of the view current.
    void moveToCellAt(QPoint point);
    // Puts the current cell's text into the editor, selected, with the
    // one-digit mask, or widened and read-only for a longer text.
    void loadEditor();
    void selectEditorText();
    // A digit or a deletion typed over a longer text takes the cell, and
    // the editor has its mask back; false for any other key.
    bool replaceWholeText(const QKeyEvent &event);
    // Empty or one digit: what the editor's mask can hold.
    static bool fitsEditMask(const QString &text);

    void tintEditor();
    // The background the cell is drawn with.
    QColor backgroundOf(int col, int row) const;
    void drawCandidates(QPainter &painter, int col, int row, const QRect &cell);
    // Ctrl and a digit on the current cell; false for any other key.
    bool toggleCandidateByKey(const QKeyEvent &event);
    // A right click at a point of the view on a candidate's place.
    bool toggleCandidateAt(QPoint point);
    // The model changed: the editor shows the current cell's text, and the
    // view is drawn anew.
    void cellsChanged();
    void hintChanged();
    // The hint's tooltip, when point lies in the hinted cell.
    bool showHintTip(const QPoint &point, const QPoint &globalPoint);

    // Repaints the whole view when the run's Run or Step flag changed since
    // the last paint, so that the cells take their new colours.
    void runOrStepChanged();

    BoardModel &m_board;
    const SolverRun &m_run;
    DesignScale m_scale;
    int m_col = 0;
    int m_row = 0;
    bool m_editorState = false;
    bool m_editingOption = false;
    QueuedRepaint m_repaint{this};
    bool m_paintedRun = false;
    bool m_paintedStep = false;
    QLineEdit *m_editor = nullptr;
    // The editor shows a text longer than its mask allows.
    bool m_wholeText = false;
    bool m_candidatesShown = false;
    std::vector<const BoardOverlay *> m_overlays;
};
