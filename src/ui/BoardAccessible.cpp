/*
 * Answers accessibility queries about a board view with one table interface and a cell interface
 * per square, none of which stores what the board shows: each query reads the view or its model
 * again. Qt reaches the table through the installed factory, and the table makes a cell when it is
 * first asked for and keeps only its id. Cells are numbered row * 9 + column, and child lookup and
 * announcements must agree on that numbering. An announcement only says which child changed; the
 * words come from describeCell when the cell's name is asked for.
 */
#include "ui/BoardAccessible.h"

#include "i18n/Translate.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPointer>
#include <QStringList>

#include <array>

namespace {

constexpr int CellCount = 81;

// Takes the column first and both counted from 0, but writes the row first and counted from 1:
// column 6, row 2 gives "r3c7".
QString cellName(int col, int row)
{
    return QStringLiteral("r%1c%2").arg(row + 1).arg(col + 1);
}

// Digits come out in ascending order with single blanks between them. An empty mask gives an empty
// text, so describeCell words that case itself.
QString candidatesText(DigitMask candidates)
{
    QStringList digits;
    for (int digit = 1; digit <= 9; ++digit) {
        if (candidates & maskOf(digit))
            digits.push_back(QString::number(digit));
    }
    return digits.join(QLatin1Char(' '));
}

class BoardViewAccessible;

// One cell of the board. The view's interface makes the 81 of them and
// unregisters them when it goes; each asks the view for what it shows.
class BoardCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    BoardCellAccessible(BoardView *view, int col, int row) : m_view(view), m_col(col), m_row(row) { }

    // The QPointer turns null when the view is destroyed, so a cell that outlives it reports
    // itself invalid instead of reaching a dead widget.
    bool isValid() const override { return m_view != nullptr; }
    // A cell has no QObject of its own, which is why it is registered by id and why events name it
    // as a child index of the view.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        if (!m_view)
            return {};
        switch (kind) {
        case QAccessible::Name:
            return describeCell(*m_view, m_col, m_row);
        case QAccessible::Value:
            return m_view->board().GetCellText(m_col, m_row);
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!m_view)
            return {};
        // cellRect is in the view's coordinates while Qt expects screen coordinates; only the
        // corner needs mapping, the size stays.
        const QRect cell = m_view->cellRect(m_col, m_row);
        return {m_view->mapToGlobal(cell.topLeft()), cell.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_view)
            return state;
        state.focusable = true;
        state.selectable = true;
        // The current cell counts as selected even without the keyboard; focused also needs
        // editingOption(), the condition focusChild() uses too.
        const bool current = m_view->currentCol() == m_col && m_view->currentRow() == m_row;
        state.selected = current;
        state.focused = current && m_view->editingOption();
        state.readOnly = !m_view->editorState();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The table cell interface is the second base class, so the cast must adjust the pointer
        // before it becomes void *; a plain this would hand out the wrong address.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_col; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QPointer<BoardView> m_view;
    int m_col;
    int m_row;
};

// The view as a table of its cells, row by row, its cell editor after
// them; the current cell is the focused one while the view has the
// keyboard.
class BoardViewAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit BoardViewAccessible(BoardView *view) : QAccessibleWidget(view, QAccessible::Table) { }
    ~BoardViewAccessible() override
    {
        // An id of 0 marks a cell nobody asked for. Deleting by id removes the others from Qt's
        // cache and frees them.
        for (const QAccessible::Id id : m_cellIds) {
            if (id != 0)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Children 0 to 80 are the cells and 81 is the cell editor.
    int childCount() const override { return CellCount + 1; }
    QAccessibleInterface *child(int index) const override
    {
        // Index 25 gives column 7, row 2, the cell named "r3c8".
        if (index >= 0 && index < CellCount)
            return cell(index % 9, index / 9);
        if (index == CellCount)
            return QAccessible::queryAccessibleInterface(view()->editor());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child == nullptr)
            return -1;
        if (child->object() == view()->editor())
            return CellCount;
        for (int index = 0; index < CellCount; ++index) {
            // The id is tested first so that a search makes no cells: one never made cannot be the
            // child asked about. Comparing pointers works because cell() returns the same
            // interface each time.
            if (m_cellIds[static_cast<std::size_t>(index)] != 0 && cell(index % 9, index / 9) == child)
                return index;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates. The editor is not looked for here, so a point
        // inside a cell's rectangle answers with the cell, and one outside them all with null.
        const QPoint point = view()->mapFromGlobal(QPoint(x, y));
        for (int index = 0; index < CellCount; ++index) {
            if (view()->cellRect(index % 9, index / 9).contains(point))
                return cell(index % 9, index / 9);
        }
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        if (!view()->editingOption())
            return nullptr;
        return cell(view()->currentCol(), view()->currentRow());
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        // Other interface types go to the base class, which keeps what QAccessibleWidget offers
        // for a widget.
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // The range check belongs here because cell() indexes its array unchecked. Mind the order:
        // Qt passes row then column, cell() takes column then row.
        if (row < 0 || row > 8 || column < 0 || column > 8)
            return nullptr;
        return cell(column, row);
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int column) const override { return QStringLiteral("c%1").arg(column + 1); }
    QString rowDescription(int row) const override { return QStringLiteral("r%1").arg(row + 1); }
    int columnCount() const override { return 9; }
    int rowCount() const override { return 9; }
    int selectedCellCount() const override { return 1; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        return {cell(view()->currentCol(), view()->currentRow())};
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The current cell is the one selected; whole rows and columns never
    // are.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

private:
    // The cast holds because the constructor accepts nothing but a BoardView.
    BoardView *view() const { return static_cast<BoardView *>(widget()); }

    QAccessibleInterface *cell(int col, int row) const
    {
        // Column 7, row 2 gives 2 * 9 + 7 = 25, the reverse of the split in child(). The reference
        // lets a first request store its new id straight into the array.
        QAccessible::Id &id = m_cellIds[static_cast<std::size_t>(row * 9 + col)];
        if (id == 0)
            id = QAccessible::registerAccessibleInterface(new BoardCellAccessible(view(), col, row));
        return QAccessible::accessibleInterface(id);
    }

    // Made when first asked for; the cache owns them.
    mutable std::array<QAccessible::Id, CellCount> m_cellIds{};
};

// Null for any other object lets Qt go on to its other factories.
QAccessibleInterface *boardAccessibleFactory(const QString &, QObject *object)
{
    if (auto *view = dynamic_cast<BoardView *>(object))
        return new BoardViewAccessible(view);
    return nullptr;
}

} // namespace

void installBoardAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(boardAccessibleFactory);
}

QString describeCell(const BoardView &view, int col, int row)
{
    const BoardModel &board = view.board();
    const QString name = cellName(col, row);
    if (!board.isEmpty(col, row)) {
        // A digit as the solver reads it; any other text as it stands.
        const int digit = board.digitAt(col, row);
        // Text that is no digit is called neither entered nor given. Both values go in with one
        // arg call, so a percent sign in the cell's text is not taken for a placeholder.
        if (digit == 0)
            return QStringLiteral("%1, %2").arg(name, board.GetCellText(col, row));
        return (board.entered(col, row) ? translate(N_("%1, %2, entered")) : translate(N_("%1, %2, given")))
            .arg(name, QString::number(digit));
    }
    // Candidates are on the board only where the view draws them.
    if (!view.candidatesShown() || !view.editorState())
        return translate(N_("%1, empty")).arg(name);
    const DigitMask candidates = board.candidates(col, row);
    // An empty mask gets its own wording, so a cell with no candidates left sounds different from
    // one whose candidates are not drawn.
    if (candidates == 0)
        return translate(N_("%1, empty, no candidates")).arg(name);
    return translate(N_("%1, empty, candidates %2")).arg(name, candidatesText(candidates));
}

// Call this after the view has updated its current cell or the cell's content, since the index is
// read from the view and listeners may ask for the name at once.
void announceCurrentCell(BoardView &view, bool moved)
{
    const int index = view.currentRow() * 9 + view.currentCol();
    if (moved) {
        // Without the keyboard on the board a move is not announced, whereas a changed name below
        // is sent regardless.
        if (!view.editingOption())
            return;
        QAccessibleEvent focus(&view, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
        return;
    }
    QAccessibleEvent named(&view, QAccessible::NameChanged);
    named.setChild(index);
    QAccessible::updateAccessibility(&named);
}
