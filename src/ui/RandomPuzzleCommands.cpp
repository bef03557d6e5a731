#include "ui/RandomPuzzleCommands.h"

#include "analysis/Generator.h"
#include "analysis/SolutionCounter.h"
#include "analysis/Technique.h"
#include "files/PuzzleFile.h"
#include "i18n/Translate.h"
#include "print/PrinterSelection.h"
#include "print/SheetOutput.h"
#include "settings/IniFile.h"
#include "ui/BoardWindow.h"
#include "ui/FileIo.h"
#include "ui/MenuPlaces.h"
#include "ui/MsgDialogs.h"
#include "ui/PuzzleMaker.h"
#include "ui/RandomPrintDialog.h"
#include "ui/RatingTexts.h"

#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <random>
#include <thread>

namespace {

struct LevelItem
{
    Level level;
    const char *name; // object name of its menu item
    const char *techniquesName; // object name of its menu under By technique
    const char *caption;
};

constexpr LevelItem LevelItems[] = {
    {Level::Easy, "randomEasyItem", "randomEasyTechniquesMenu", N_("&Easy")},
    {Level::Medium, "randomMediumItem", "randomMediumTechniquesMenu", N_("&Medium")},
    {Level::Hard, "randomHardItem", "randomHardTechniquesMenu", N_("&Hard")},
    {Level::Expert, "randomExpertItem", "randomExpertTechniquesMenu", N_("E&xpert")},
    {Level::Extreme, "randomExtremeItem", "randomExtremeTechniquesMenu", N_("Ex&treme")},
};

constexpr Level Levels[] = {Level::Easy, Level::Medium, Level::Hard, Level::Expert, Level::Extreme};

// Puzzles of the easier levels that take longer than this to make show
// their progress in the status bar, and Stop is enabled.
constexpr int ProgressDelayMs = 300;

// The level, count and solutions choice that Print random puzzles offers;
// keys of [Config] that other readers of the file pass over.
const QString ConfigSection = QStringLiteral("Config");
const QString RandomLevelKey = QStringLiteral("RandomLevel");
const QString RandomCountKey = QStringLiteral("RandomCount");
const QString RandomSolutionsKey = QStringLiteral("RandomSolutions");

// The title in the language of the window, also on printed sheets.
QString titleOf(const GeneratedPuzzle &made, int number)
{
    return madePuzzleTitle(made.rating, number);
}

bool hasPrinter(QPrinter *printer)
{
    return printer && !printer->printerName().isEmpty();
}

// The level whose menu of By technique offers technique.
Level levelOf(Technique technique)
{
    return levelOfRating(ratingRangeOf(technique).minTenths);
}

// The captions of the items of one menu with an access key each that no
// other item of the menu has: the first free start of a word, else the
// first free letter or digit; an item without a free one has none.
QStringList withAccessKeys(const QStringList &captions)
{
    QStringList keyed;
    QString taken;
    for (const QString &caption : captions) {
        qsizetype chosen = -1;
        for (const bool wordStartsOnly : {true, false}) {
            for (qsizetype i = 0; i < caption.size() && chosen < 0; ++i) {
                const QChar c = caption.at(i);
                const bool wordStart = i == 0 || !caption.at(i - 1).isLetterOrNumber();
                if (c.isLetterOrNumber() && (wordStart || !wordStartsOnly) && !taken.contains(c.toLower()))
                    chosen = i;
            }
        }
        QString text;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (i == chosen)
                text += u'&';
            text += caption.at(i);
            if (caption.at(i) == u'&')
                text += u'&';
        }
        if (chosen >= 0)
            taken += caption.at(chosen).toLower();
        keyed << text;
    }
    return keyed;
}

} // namespace

RandomPuzzleCommands::RandomPuzzleCommands(BoardWindow &window) : m_window(window)
{
    QWidget &owner = window.widget();
    m_maker = new PuzzleMaker(&owner);
    m_maker->progress.connect([this](std::uint64_t attempts, int found) { progressed(attempts, found); });
    m_maker->finished.connect([this](PuzzleMaker::Outcome outcome,
                                  const std::vector<GeneratedPuzzle> &puzzles, std::exception_ptr failure) {
        if (m_progress)
            m_window.endProgress();
        m_progress = false;
        m_window.updateControls();
        m_window.runGuarded([&] {
            if (failure)
                std::rethrow_exception(failure);
            if (outcome == PuzzleMaker::Outcome::TooFew) {
                const QString why = m_technique
                    ? translate("No puzzle whose hardest step is %1 was found in %2 attempts: the technique "
                                "is too rare.")
                          .arg(translate(techniqueName(*m_technique)))
                          .arg(attemptBudget(m_count))
                    : translate("No puzzle of this level was found. Please try again.");
                ::ErrorDialog(m_window.widget().windowTitle(), why, DialogMonitor::ActiveWindow);
            } else if (outcome == PuzzleMaker::Outcome::Made) {
                made(puzzles);
            }
        });
    });

    m_menu = new QMenu(&owner);
    m_menu->setObjectName(QStringLiteral("randomPuzzleMenu"));
    for (const LevelItem &item : LevelItems) {
        QAction *action = makeMenuItem(owner, item.name);
        m_menu->addAction(action);
        const Level level = item.level;
        QObject::connect(action, &QAction::triggered, &owner,
            [this, level] { m_window.runGuarded([this, level] { newRandomPuzzle(level); }); });
    }
    // Under the levels, each level's techniques in the order of the
    // technique table: those that can be a puzzle's hardest step.
    m_menu->addSeparator();
    m_techniqueMenu = m_menu->addMenu(QString());
    m_techniqueMenu->setObjectName(QStringLiteral("randomTechniqueMenu"));
    for (const LevelItem &item : LevelItems) {
        QMenu *levelMenu = m_techniqueMenu->addMenu(QString());
        levelMenu->setObjectName(QLatin1String(item.techniquesName));
        m_techniqueLevelMenus.push_back(levelMenu);
        for (std::size_t i = 0; i < TechniqueCount; ++i) {
            const auto technique = static_cast<Technique>(i);
            if (!solverLooksFor(technique) || levelOf(technique) != item.level)
                continue;
            QAction *action = levelMenu->addAction(QString());
            action->setData(static_cast<int>(i));
            QObject::connect(action, &QAction::triggered, &owner, [this, technique] {
                m_window.runGuarded([this, technique] { newRandomPuzzle(technique); });
            });
        }
    }
    m_printItem = makeMenuItem(owner, "printRandomItem");
    window.menus().add(MenuPlaces::Place::PuzzleNew, m_menu);
    window.menus().add(MenuPlaces::Place::PuzzlePrint, m_printItem);
    // Without a printer, printing random puzzles is disabled, as the Print
    // button is.
    QObject::connect(window.menus().menu(MenuPlaces::Place::PuzzlePrint), &QMenu::aboutToShow, &owner,
        [this] { m_printItem->setEnabled(hasPrinter(m_window.printer())); });
    window.connectCommand(m_printItem, [this] { printRandomPuzzles(); });
}

RandomPuzzleCommands::~RandomPuzzleCommands() = default;

void RandomPuzzleCommands::setDesignTexts()
{
    m_menu->setTitle(N_("New rando&m puzzle"));
    const QList<QAction *> levels = m_menu->actions();
    for (std::size_t i = 0; i < std::size(LevelItems); ++i) {
        levels[static_cast<qsizetype>(i)]->setText(LevelItems[i].caption);
        m_techniqueLevelMenus[i]->setTitle(LevelItems[i].caption);
    }
    m_techniqueMenu->setTitle(N_("&By technique"));
    m_printItem->setText(N_("P&rint random puzzles\u2026"));
}

void RandomPuzzleCommands::setLanguageTexts()
{
    for (QMenu *levelMenu : m_techniqueLevelMenus) {
        const QList<QAction *> items = levelMenu->actions();
        QStringList names;
        for (const QAction *item : items)
            names << translate(techniqueName(static_cast<Technique>(item->data().toInt())));
        const QStringList captions = withAccessKeys(names);
        for (qsizetype i = 0; i < items.size(); ++i)
            items[i]->setText(captions[i]);
    }
}

void RandomPuzzleCommands::readSettings(const IniFile &ini)
{
    // A level, count or solutions choice (0 or 1) the window does not know
    // keeps what it offers, and stays in the file until a choice replaces it.
    const QString level = ini.readString(ConfigSection, RandomLevelKey, QString());
    for (const Level known : Levels) {
        if (level == QLatin1String(levelName(known)))
            m_printLevel = known;
    }
    const int count = ini.readInteger(ConfigSection, RandomCountKey, 0);
    if (count >= 1 && count <= RandomPrintDialog::MaxCount)
        m_printCount = count;
    const int solutions = ini.readInteger(ConfigSection, RandomSolutionsKey, -1);
    if (solutions == 0 || solutions == 1)
        m_printSolutions = solutions == 1;
}

void RandomPuzzleCommands::writeSettings(IniFile &ini)
{
    if (!m_printChoiceMade)
        return;
    ini.writeString(ConfigSection, RandomLevelKey, QLatin1String(levelName(m_printLevel)));
    ini.writeInteger(ConfigSection, RandomCountKey, m_printCount);
    ini.writeInteger(ConfigSection, RandomSolutionsKey, m_printSolutions ? 1 : 0);
}

bool RandomPuzzleCommands::busy() const
{
    return m_maker->busy();
}

void RandomPuzzleCommands::stop()
{
    m_maker->stop();
}

void RandomPuzzleCommands::newRandomPuzzle(Level level)
{
    GeneratorRequest request;
    request.level = level;
    make(request, Purpose::Board);
}

void RandomPuzzleCommands::newRandomPuzzle(Technique technique)
{
    GeneratorRequest request;
    request.technique = technique;
    make(request, Purpose::Board);
}

void RandomPuzzleCommands::printRandomPuzzles()
{
    if (!hasPrinter(m_window.printer())) {
        const QString why = printSystemReachable() ? translate("No printer is installed.")
                                                   : translate("The print system cannot be reached.");
        ::ErrorDialog(m_window.widget().windowTitle(), why, DialogMonitor::ActiveWindow);
        return;
    }
    RandomPrintDialog ask(&m_window.widget(), m_printLevel,
        std::clamp(m_printCount, 1, RandomPrintDialog::MaxCount), m_printSolutions);
    if (ask.exec() != QDialog::Accepted)
        return;
    // Offered again next time, also after the next start.
    m_printLevel = ask.level();
    m_printCount = ask.count();
    m_printSolutions = ask.solutions();
    m_printChoiceMade = true;
    GeneratorRequest request;
    request.count = m_printCount;
    request.level = m_printLevel;
    make(request, Purpose::Printer);
}

void RandomPuzzleCommands::make(GeneratorRequest request, Purpose purpose)
{
    // One at a time: a second command is not taken while the first works.
    std::random_device device;
    request.seed = (static_cast<std::uint64_t>(device()) << 32) | device();
    request.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (!m_maker->start(request))
        return;
    m_purpose = purpose;
    m_count = request.count;
    m_technique = request.technique;
    m_attempts = 0;
    m_found = 0;
    m_window.updateControls();
    // The status bar shows how far the making got, and Stop is enabled
    // unless a solver run has the controls: at once for the rarest level
    // and for several puzzles, after a moment for the others.
    if (request.level == Level::Extreme || request.count > 1) {
        showProgress();
    } else {
        QTimer::singleShot(ProgressDelayMs, m_maker, [this] {
            if (m_maker->busy())
                showProgress();
        });
    }
}

void RandomPuzzleCommands::showProgress()
{
    m_progress = true;
    m_window.showProgress(translate(" Making random puzzles: %1 of %2 found, %3 attempts")
                              .arg(m_found)
                              .arg(m_count)
                              .arg(m_attempts));
}

void RandomPuzzleCommands::progressed(std::uint64_t attempts, int found)
{
    m_attempts = attempts;
    m_found = found;
    if (m_progress)
        showProgress();
}

void RandomPuzzleCommands::made(const std::vector<GeneratedPuzzle> &puzzles)
{
    if (m_purpose == Purpose::Board)
        m_window.showNewPuzzle(
            titleOf(puzzles.front(), 1), cellTextsOf(puzzles.front().puzzle), std::nullopt);
    else
        print(puzzles);
}

void RandomPuzzleCommands::print(const std::vector<GeneratedPuzzle> &puzzles)
{
    QPrinter *printer = m_window.printer();
    if (!hasPrinter(printer))
        return;
    // The puzzles go to the printer from memory, printed as Print prints
    // files, their titles under them; their solutions follow under the same
    // titles when asked for.
    std::vector<PrintedPuzzle> sheets;
    std::vector<PrintedPuzzle> solutions;
    for (std::size_t i = 0; i < puzzles.size(); ++i) {
        const QString title = titleOf(puzzles[i], static_cast<int>(i) + 1);
        sheets.push_back(PrintedPuzzle{title, puzzles[i].puzzle.cells()});
        if (m_printSolutions) {
            Puzzle solution;
            countSolutions(puzzles[i].puzzle, 1, &solution);
            solutions.push_back(PrintedPuzzle{title, solution.cells()});
        }
    }
    PuzzleSheets source(QStringLiteral("puzzle-1"), std::move(sheets), std::move(solutions));
    QString error;
    if (!printPuzzlesOnPrinter(*printer, source, error))
        throw FileError{QString(), error};
}
