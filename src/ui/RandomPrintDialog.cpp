/*
 * Asks for the level, the number of puzzles and whether to print their solutions. The constructor
 * fills the controls from the caller's values, and the accessors read them back, so they work for
 * as long as the dialog exists, after it has closed too.
 */
#include "ui/RandomPrintDialog.h"

#include "analysis/LogicalSolver.h"
#include "i18n/Translate.h"
#include "ui/RatingTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>

namespace {

// What a title bar needs beside its title: the window's icon and buttons and
// the margins, in the window managers' usual sizes.
constexpr int TitleBarSpace = 110;

// The order here is the order in the list.
constexpr Level Levels[] = {Level::Easy, Level::Medium, Level::Hard, Level::Expert, Level::Extreme};

} // namespace

RandomPrintDialog::RandomPrintDialog(QWidget *parent, Level level, int count, bool solutions)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PrintRandomDialog"));
    setWindowTitle(translate("Print random puzzles"));
    m_levels = new QComboBox(this);
    m_levels->setObjectName(QStringLiteral("levelChoice"));
    for (const Level each : Levels)
        m_levels->addItem(levelTitle(each), static_cast<int>(each));
    // Looked up by the item's data, so the choice depends neither on the row nor on the translated
    // title.
    m_levels->setCurrentIndex(m_levels->findData(static_cast<int>(level)));
    m_counts = new QSpinBox(this);
    m_counts->setObjectName(QStringLiteral("countChoice"));
    // The range has to come before the value, because a spin box limits setValue() to its current
    // range.
    m_counts->setRange(1, MaxCount);
    m_counts->setValue(count);
    m_solutions = new QCheckBox(translate("Print the &solutions at the end"), this);
    m_solutions->setObjectName(QStringLiteral("solutionsChoice"));
    m_solutions->setChecked(solutions);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(libraryText("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(libraryText("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QFormLayout(this);
    // The form layout makes the field the label's buddy, so the label's shortcut moves the focus
    // to it.
    layout->addRow(translate("&Level:"), m_levels);
    layout->addRow(translate("&Count:"), m_counts);
    layout->addRow(m_solutions);
    layout->addRow(buttons);
    // Title bars draw their text bold, wider than the dialog's own font.
    QFont bold = font();
    bold.setBold(true);
    // A title 200 pixels wide asks for 310, and the wider of this and the layout's own width wins.
    const int titleWidth = QFontMetrics(bold).horizontalAdvance(windowTitle()) + TitleBarSpace;
    setMinimumWidth(qMax(layout->sizeHint().width(), titleWidth));
}

Level RandomPrintDialog::level() const
{
    return static_cast<Level>(m_levels->currentData().toInt());
}

int RandomPrintDialog::count() const
{
    return m_counts->value();
}

bool RandomPrintDialog::solutions() const
{
    return m_solutions->isChecked();
}
