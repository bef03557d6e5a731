#pragma once

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QSpinBox;
enum class Level : std::uint8_t;

// What Print random puzzles asks: a level, a count and whether the solutions
// follow the puzzles, offered as given. Its title bar has room for its whole
// title.
class RandomPrintDialog : public QDialog
{
public:
    // The most puzzles printed at once.
    static constexpr int MaxCount = 100;

    RandomPrintDialog(QWidget *parent, Level level, int count, bool solutions);

    Level level() const;
    int count() const;
    bool solutions() const;

private:
    QComboBox *m_levels = nullptr;
    QSpinBox *m_counts = nullptr;
    QCheckBox *m_solutions = nullptr;
};
