#include "UiTestSupport.h"
#include "print/PrintJob.h"
#include "print/SheetOutput.h"
#include "ui/BoardView.h"
#include "ui/DesignScale.h"
#include "ui/InterfaceScale.h"
#include "ui/MsgDialogs.h"
#include "ui/SuMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <ostream>

namespace {

bool writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The places of the window's controls at 100 %, each in its panel.
struct DesignPlace
{
    const char *name;
    QRect place;
};

const DesignPlace DesignPlaces[] = {
    {"pnlFeld", {5, 25, 238, 238}},
    {"Feld", {5, 5, 228, 228}},
    {"paButtons", {245, 25, 111, 116}},
    {"btnClear", {5, 5, 31, 31}},
    {"btnLoad", {40, 5, 31, 31}},
    {"btnSave", {75, 5, 31, 31}},
    {"btnPrint", {5, 45, 31, 31}},
    {"btnInfo", {40, 45, 31, 31}},
    {"btnQuit", {75, 45, 31, 31}},
    {"btnReset", {5, 80, 101, 31}},
    {"btnStop", {250, 150, 101, 36}},
    {"cbStep", {255, 195, 97, 17}},
    {"btnStart", {250, 220, 101, 43}},
    {"StatusBar", {0, 268, 359, 21}},
};

QAction *item(const TSuForm &form, const char *name)
{
    return WindowControls::find<QAction>(form, name);
}

// The window's geometry as a list of places, for comparing two states.
std::map<QString, QRect> placesOf(const TSuForm &form)
{
    std::map<QString, QRect> places;
    for (const DesignPlace &design : DesignPlaces)
        places[design.name] = WindowControls::find<QWidget>(form, design.name)->geometry();
    places["lblFile"] = controlsOf(form).lblFile->geometry();
    places["client"] = form.centralWidget()->geometry();
    places["window"] = QRect(QPoint(), form.size());
    return places;
}

// A window whose settings file holds stored before it starts.
class SizedWindow
{
public:
    explicit SizedWindow(const QByteArray &stored = {})
    {
        start();
        m_iniName = stateOf(form()).IniName;
        close();
        QFile::remove(m_iniName);
        if (!stored.isEmpty()) {
            EXPECT_TRUE(writeBytes(m_iniName, stored));
        }
        start();
    }

    TSuForm &form() { return *m_window->form; }
    const QString &iniName() const { return m_iniName; }
    // Ends the window, which writes its settings, and starts a new one.
    void restart()
    {
        m_window.reset();
        start();
    }
    void close() { m_window.reset(); }

private:
    void start() { m_window = std::make_unique<TestWindow>(m_config.path()); }

    QTemporaryDir m_config;
    QString m_iniName;
    std::unique_ptr<TestWindow> m_window;
};

struct SizeCase
{
    const char *name;
    const char *stored; // the settings file's Size
    double factor; // on the test's screen of device pixel ratio 1
    const char *checked; // the item checked in Preferences > Size
};

std::ostream &operator<<(std::ostream &out, const SizeCase &c)
{
    return out << c.name;
}

class WindowSizes : public ::testing::TestWithParam<SizeCase>
{ };

// Every place of the design holds in proportion: each control's edges are
// the design's edges times the factor, the pictures, fonts, lines and the
// check box grow with it, and the board's cells keep their pitch.
TEST_P(WindowSizes, placeEveryControlInProportion)
{
    const SizeCase &c = GetParam();
    SizedWindow window("[Config]\r\nSize=" + QByteArray(c.stored) + "\r\n");
    TSuForm &form = window.form();
    const DesignScale scale{c.factor};
    ASSERT_DOUBLE_EQ(form.devicePixelRatioF(), 1.0);
    EXPECT_TRUE(item(form, c.checked)->isChecked());
    EXPECT_DOUBLE_EQ(interfaceScale().factor, c.factor);

    for (const DesignPlace &design : DesignPlaces) {
        EXPECT_EQ(WindowControls::find<QWidget>(form, design.name)->geometry(), scale.rect(design.place))
            << design.name;
    }
    EXPECT_EQ(form.centralWidget()->size(), scale.size({359, 289}));
    EXPECT_EQ(controlsOf(form).lblFile->pos(), scale.point({5, 7}));
    for (const QPushButton *button : form.findChildren<QPushButton *>())
        EXPECT_EQ(button->iconSize(), scale.size({20, 20})) << button->objectName().toStdString();
    EXPECT_EQ(form.font().pixelSize(), scale.pixels(11));
    EXPECT_EQ(controlsOf(form).cbStep->font().pixelSize(), scale.pixels(11));
    EXPECT_EQ(controlsOf(form).MainMenu->font().pixelSize(), scale.pixels(11));
    EXPECT_EQ(controlsOf(form).paButtons->lineWidth(), scale.pixels(1));

    // The check box's box and the menus' measures are the style's, scaled.
    const auto *scaled = qobject_cast<const QProxyStyle *>(QApplication::style());
    ASSERT_NE(scaled, nullptr);
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(scaled->baseStyle()->name()));
    for (const QStyle::PixelMetric metric :
        {QStyle::PM_IndicatorWidth, QStyle::PM_IndicatorHeight, QStyle::PM_MenuHMargin,
            QStyle::PM_MenuBarItemSpacing, QStyle::PM_SmallIconSize, QStyle::PM_MessageBoxIconSize}) {
        EXPECT_EQ(form.style()->pixelMetric(metric), scale.pixels(plain->pixelMetric(metric))) << metric;
    }

    // The board: its side, its cells and its digits.
    BoardView *board = controlsOf(form).Feld;
    EXPECT_EQ(board->font().pixelSize(), scale.pixels(13));
    EXPECT_TRUE(board->font().bold());
    const QRect first = board->cellRect(0, 0);
    const QRect last = board->cellRect(8, 8);
    EXPECT_NEAR(board->cellRect(1, 0).x() - first.x(), 25 * c.factor, 0.5);
    EXPECT_NEAR(first.width(), 24 * c.factor, 0.5);
    EXPECT_NEAR((last.x() - first.x()) / 8.0, 25 * c.factor, 0.5);
    EXPECT_LE(last.right(), board->width() - scale.pixels(2));
    EXPECT_EQ(board->editor()->geometry(), board->cellRect(0, 0));
    EXPECT_EQ(board->editor()->font().pixelSize(), scale.pixels(13));
}

INSTANTIATE_TEST_SUITE_P(Cases, WindowSizes,
    ::testing::Values(SizeCase{"percent100", "100", 1.0, "size100Item"},
        SizeCase{"percent150", "150", 1.5, "size150Item"}, SizeCase{"percent200", "200", 2.0, "size200Item"},
        SizeCase{"desktop", "desktop", 1.0, "sizeDesktopItem"}),
    [](const ::testing::TestParamInfo<SizeCase> &info) { return std::string(info.param.name); });

// The menu bar grows with its font: at 200 % twice as high, within what
// the fonts' rounding gives.
TEST(WindowSize, menuBarAndWindowGrowWithTheSize)
{
    SizedWindow window;
    TSuForm &form = window.form();
    const int menuHeight = controlsOf(form).MainMenu->height();
    item(form, "size200Item")->trigger();
    EXPECT_NEAR(controlsOf(form).MainMenu->height(), 2 * menuHeight, 2);
    EXPECT_EQ(controlsOf(form).MainMenu->width(), 718);
    EXPECT_EQ(form.size(), QSize(718, 578 + controlsOf(form).MainMenu->height()));
    // A fixed size still: the window manager is offered one size only.
    EXPECT_EQ(form.minimumSize(), form.maximumSize());
}

// A size chosen while the window is open takes effect at once, and going
// back gives every control its place exactly as before.
TEST(WindowSize, switchesAtRunTimeAndBackWithoutDrift)
{
    SizedWindow window;
    TSuForm &form = window.form();
    const std::map<QString, QRect> atStart = placesOf(form);
    const QPoint position = form.pos();
    for (const char *size : {"size150Item", "size200Item", "size100Item", "size150Item"}) {
        item(form, size)->trigger();
        EXPECT_TRUE(item(form, size)->isChecked()) << size;
    }
    EXPECT_EQ(controlsOf(form).Feld->width(), 342);
    item(form, "sizeDesktopItem")->trigger();
    EXPECT_EQ(placesOf(form), atStart);
    EXPECT_EQ(form.pos(), position);
}

// A long title in the file label is shortened anew for the label's room at
// every size, keeping its margins to the window's edges.
TEST(WindowSize, theFileLabelIsFittedAgainAtEverySize)
{
    SizedWindow window;
    TSuForm &form = window.form();
    QLabel *label = controlsOf(form).lblFile;
    stateOf(form).setFileLabel(QString(200, u'W'));
    const QString atStart = label->text();
    ASSERT_TRUE(atStart.endsWith(QChar(0x2026)));
    for (const char *size : {"size150Item", "size200Item"}) {
        item(form, size)->trigger();
        EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << size;
        EXPECT_LE(label->geometry().right(), form.centralWidget()->width() - label->x()) << size;
        EXPECT_GT(label->width(), form.centralWidget()->width() * 3 / 4) << size;
    }
    item(form, "size100Item")->trigger();
    EXPECT_EQ(label->text(), atStart);
}

// Larger and Smaller step through the percentages and stop at either end;
// Ctrl+0 goes back to the desktop's size. The keys act also while a cell is
// being edited.
TEST(WindowSize, shortcutsStepThroughTheSizes)
{
    SizedWindow window;
    TSuForm &form = window.form();
    QLineEdit *editor = controlsOf(form).Feld->editor();
    ASSERT_TRUE(waitUntil([&] { return editor->hasFocus(); }));
    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *checked;
    };
    const Step steps[] = {
        {Qt::Key_Plus, Qt::ControlModifier, "size150Item"},
        {Qt::Key_Equal, Qt::ControlModifier, "size200Item"},
        {Qt::Key_Plus, Qt::ControlModifier, "size200Item"},
        {Qt::Key_Minus, Qt::ControlModifier, "size150Item"},
        {Qt::Key_Minus, Qt::ControlModifier, "size100Item"},
        {Qt::Key_Minus, Qt::ControlModifier, "size100Item"},
        {Qt::Key_0, Qt::ControlModifier, "sizeDesktopItem"},
    };
    for (const Step &step : steps) {
        QTest::keyClick(QApplication::focusWidget(), step.key, step.modifiers);
        EXPECT_TRUE(item(form, step.checked)->isChecked()) << step.checked;
    }
    // None of the keys reached the cell.
    EXPECT_EQ(controlsOf(form).Feld->board().GetCellText(0, 0), "");
}

// The Size submenu's items, their texts and shortcuts, and no shortcut of
// the window is given twice.
TEST(WindowSize, itemsHaveTheirTextsAndShortcutsThatNoOtherItemHas)
{
    SizedWindow window;
    TSuForm &form = window.form();
    auto *size = WindowControls::find<QMenu>(form, "sizeMenu");
    EXPECT_EQ(size->title(), "Si&ze");
    QStringList texts;
    for (const QAction *action : size->actions())
        texts << (action->isSeparator() ? "-" : action->text() + " " + action->shortcut().toString());
    EXPECT_EQ(texts,
        QStringList({"as the &desktop Ctrl+0", "&100 % ", "1&50 % ", "&200 % ", "-", "&Larger Ctrl++",
            "&Smaller Ctrl+-"}));
    EXPECT_EQ(item(form, "largerItem")->shortcuts(),
        QList<QKeySequence>({QKeySequence("Ctrl++"), QKeySequence("Ctrl+=")}));

    std::map<QKeySequence, QString> shortcuts;
    const auto add = [&shortcuts](const QKeySequence &key, const QString &name) {
        const auto [place, added] = shortcuts.emplace(key, name);
        EXPECT_TRUE(added) << key.toString().toStdString() << ": " << name.toStdString() << " and "
                           << place->second.toStdString();
    };
    for (const QAction *action : form.findChildren<QAction *>()) {
        for (const QKeySequence &key : action->shortcuts())
            add(key, action->objectName());
    }
    for (const QShortcut *shortcut : form.findChildren<QShortcut *>())
        add(shortcut->key(), "a shortcut");
}

// The dialogs open at their points of the scaled window, in the scaled
// fonts, and keep the work area's margins in proportion.
TEST(WindowSize, dialogsOpenAtTheScaledControlsInTheScaledFont)
{
    SizedWindow window;
    TSuForm &form = window.form();
    const QFont atStart = QApplication::font("QMessageBox");
    item(form, "size200Item")->trigger();
    QPoint shownAt;
    QSize boxSize;
    double fontSize = 0;
    onNextModal([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        shownAt = box->pos();
        boxSize = box->size();
        fontSize = box->font().pointSizeF() > 0 ? box->font().pointSizeF() : box->font().pixelSize();
        box->button(QMessageBox::Ok)->click();
    });
    controlsOf(form).itmInfo->trigger();
    // At the Info button's lower-right corner, moved into the work area.
    QPoint corner = BottomRightPos(controlsOf(form).btnInfo);
    FitToWorkArea(corner.rx(), corner.ry(), boxSize.width(), boxSize.height());
    EXPECT_EQ(shownAt, corner);
    EXPECT_DOUBLE_EQ(fontSize, 2 * (atStart.pointSizeF() > 0 ? atStart.pointSizeF() : atStart.pixelSize()));

    const QRect area = form.screen()->availableGeometry();
    int x = area.right() - 10;
    int y = area.bottom() - 10;
    FitToWorkArea(x, y, 100, 100);
    EXPECT_EQ(x, area.x() + area.width() - 100 - 40);
    EXPECT_EQ(y, area.y() + area.height() - 100 - 60);
}

// The settings file keeps a size once the user has chosen one, as Size in
// [Config]; a window whose user chose none writes none.
// A message box keeps the lines it has at 100 %, twice as wide at 200 %,
// though Qt wraps any text wider than 500 pixels.
TEST(WindowSize, messageBoxesKeepTheirLinesAtALargerSize)
{
    SizedWindow window;
    TSuForm &form = window.form();
    const auto infoBox = [&] {
        std::pair<bool, QSize> shown;
        onNextModal([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return;
            shown = {box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->wordWrap(), box->size()};
            box->button(QMessageBox::Ok)->click();
        });
        controlsOf(form).itmInfo->trigger();
        return shown;
    };
    item(form, "size100Item")->trigger();
    const auto [wrappedAt100, sizeAt100] = infoBox();
    item(form, "size200Item")->trigger();
    const auto [wrappedAt200, sizeAt200] = infoBox();
    EXPECT_FALSE(wrappedAt100);
    EXPECT_FALSE(wrappedAt200);
    // As many lines, twice as high; a text in a font twice as large is
    // nearly twice as wide.
    EXPECT_NEAR(sizeAt200.height(), 2 * sizeAt100.height(), 4);
    EXPECT_GT(sizeAt200.width(), 500);
    EXPECT_NEAR(sizeAt200.width(), 2 * sizeAt100.width(), sizeAt100.width() / 5);
}

TEST(WindowSize, choiceSurvivesARestartInTheSettingsFile)
{
    SizedWindow window;
    window.restart();
    EXPECT_FALSE(readBytes(window.iniName()).contains("Size=")) << readBytes(window.iniName()).toStdString();
    item(window.form(), "size150Item")->trigger();
    window.restart();
    EXPECT_TRUE(readBytes(window.iniName()).contains("\r\nSize=150\r\n"));
    EXPECT_TRUE(item(window.form(), "size150Item")->isChecked());
    EXPECT_EQ(controlsOf(window.form()).Feld->width(), 342);
    item(window.form(), "sizeDesktopItem")->trigger();
    window.close();
    EXPECT_TRUE(readBytes(window.iniName()).contains("\r\nSize=desktop\r\n"));
}

// A size the window does not know counts as the desktop's and stays in the
// file as it was, until the user chooses one.
TEST(WindowSize, aStoredValueThatIsNoSizeCountsAsTheDesktopsAndStays)
{
    for (const QByteArray value : {"huge", "150%", "1.5", "0x96", "", "300"}) {
        const QByteArray stored = "[Config]\r\nSize=" + value + "\r\nLeft=10\r\n";
        SizedWindow window(stored);
        EXPECT_TRUE(item(window.form(), "sizeDesktopItem")->isChecked()) << value.toStdString();
        EXPECT_EQ(window.form().centralWidget()->size(), QSize(359, 289)) << value.toStdString();
        window.close();
        EXPECT_TRUE(readBytes(window.iniName()).startsWith(stored))
            << readBytes(window.iniName()).toStdString();
    }
    SizedWindow window("[Config]\r\nSize=huge\r\n");
    item(window.form(), "size200Item")->trigger();
    window.close();
    const QByteArray written = readBytes(window.iniName());
    EXPECT_TRUE(written.startsWith("[Config]\r\nSize=200\r\n")) << written.toStdString();
}

// A board drawn at 100 % into an image of device pixel ratio 2, as on a
// screen that the desktop scales to 200 %, is the board drawn at 200 % on a
// screen of ratio 1: its lines and colours pixel for pixel, and its digits
// in the same places and sizes (the font's rendering may differ in a few
// edge pixels between the two ratios).
TEST(WindowSize, boardAtTheDesktopsDoubleRatioIsTheBoardAt200Percent)
{
    SizedWindow window;
    TSuForm &form = window.form();
    BoardView *board = controlsOf(form).Feld;
    // Away from the current cell, whose text the cell editor shows.
    putBoardLine(form, "...5.7..." + QString(72, u'.'));
    board->board().SetCellMark(3, 0, 1);
    // The board's own drawing, without the cell editor over it.
    const auto drawn = [board](qreal ratio) {
        QImage image(board->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        board->render(&image, {}, {}, QWidget::DrawWindowBackground);
        image.setDevicePixelRatio(1);
        return image;
    };
    const QImage doubled = drawn(2);
    item(form, "size200Item")->trigger();
    const QImage at200 = drawn(1);
    ASSERT_EQ(at200.size(), QSize(456, 456));
    const BoardGeometry geometry = board->screenGeometry(1);
    const QRect digits[] = {geometry.cellRect(3, 0), geometry.cellRect(5, 0)};
    int differing = 0;
    for (int y = 0; y < at200.height(); ++y) {
        for (int x = 0; x < at200.width(); ++x) {
            const bool inDigitCell = digits[0].contains(x, y) || digits[1].contains(x, y);
            if (at200.pixel(x, y) != doubled.pixel(x, y)) {
                ++differing;
                EXPECT_TRUE(inDigitCell) << x << ", " << y;
            }
        }
    }
    // The digits' ink: the same box within a pixel.
    for (const QRect &cell : digits) {
        const auto ink = [&cell](const QImage &image) {
            QRect box;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    if (image.pixel(x, y) != qRgb(255, 255, 255))
                        box |= QRect(x, y, 1, 1);
                }
            }
            return box;
        };
        const QRect a = ink(at200);
        const QRect b = ink(doubled);
        EXPECT_FALSE(a.isEmpty());
        EXPECT_LE(std::abs(a.left() - b.left()) + std::abs(a.right() - b.right()), 2)
            << a.x() << " " << b.x();
        EXPECT_LE(std::abs(a.top() - b.top()) + std::abs(a.bottom() - b.bottom()), 2)
            << a.y() << " " << b.y();
    }
    EXPECT_LT(differing, 2 * 48 * 48 / 10);
}

// The candidates grow with their cells: each in its ninth of the cell, in
// a font of 7 pixels at 100 %, and the right button finds its place.
TEST(WindowSize, candidatesTakeTheirPlacesInTheScaledCells)
{
    SizedWindow window;
    TSuForm &form = window.form();
    BoardView *board = controlsOf(form).Feld;
    putBoardLine(form, "12......." + QString(72, u'.'));
    item(form, "candidatesItem")->trigger();
    item(form, "size200Item")->trigger();
    const QRect cell = board->cellRect(4, 4);
    ASSERT_EQ(cell.size(), QSize(48, 48));
    const QRect seven = BoardView::candidatePlace(cell, 7);
    EXPECT_EQ(seven, QRect(cell.left() + 2, cell.top() + 34, 14, 14));
    // Ink of the 7 inside its place, none in the place of an absent 1.
    const QImage image = board->grab().toImage();
    const auto inked = [&image](const QRect &place) {
        int ink = 0;
        for (int y = place.top(); y <= place.bottom(); ++y) {
            for (int x = place.left(); x <= place.right(); ++x)
                ink += qGray(image.pixel(x, y)) < 160;
        }
        return ink;
    };
    EXPECT_GT(inked(seven), 8);
    const QRect cellOfTwo = board->cellRect(2, 0);
    EXPECT_EQ(inked(BoardView::candidatePlace(cellOfTwo, 1)), 0);
    EXPECT_GT(inked(BoardView::candidatePlace(cellOfTwo, 3)), 8);
    QTest::mouseClick(board, Qt::RightButton, {}, seven.center());
    EXPECT_FALSE(board->board().candidates(4, 4) & maskOf(7));
    EXPECT_EQ(QPoint(board->currentCol(), board->currentRow()), QPoint(4, 4));
}

// Printed sheets are the same at every size of the window.
TEST(WindowSize, printingIsTheSameAtEverySize)
{
    QTemporaryDir files;
    const QString fileName = files.filePath("p.sud");
    ASSERT_TRUE(writeBytes(fileName, "; Morning\r\n5,3,,,7\r\n6,,,1,9,5\r\n"));
    const auto printed = [&fileName] {
        PuzzleFiles source({fileName});
        QByteArray pdf;
        QString error;
        EXPECT_TRUE(renderPuzzlesToPdf(source, pdf, error)) << error.toStdString();
        // The document's time of making is no part of the sheets.
        const qsizetype date = pdf.indexOf("/CreationDate");
        if (date >= 0)
            pdf.remove(date, pdf.indexOf(')', date) + 1 - date);
        return pdf;
    };
    SizedWindow window;
    const QByteArray at100 = printed();
    item(window.form(), "size200Item")->trigger();
    ASSERT_DOUBLE_EQ(interfaceScale().factor, 2.0);
    EXPECT_EQ(printed(), at100);
}

} // namespace
