#include "ui/SuMain.h"

#include "common/PathUtils.h"
#include "files/PuzzleFile.h"
#include "i18n/Translate.h"
#include "settings/VersionInfo.h"
#include "ui/AnalysisCommands.h"
#include "ui/BoardFeature.h"
#include "ui/BoardModel.h"
#include "ui/BoardView.h"
#include "ui/ClipboardCommands.h"
#include "ui/DesignFont.h"
#include "ui/FileDialogs.h"
#include "ui/FileIo.h"
#include "ui/InterfaceScale.h"
#include "ui/MsgDialogs.h"
#include "ui/RandomPuzzleCommands.h"
#include "ui/SizeCommands.h"
#include "ui/StatusBarPanel.h"
#include "ui/WindowSize.h"
#include "ui/WindowTranslator.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <array>
#include <chrono>
#include <exception>
#include <new>
#include <thread>

namespace {

// The design of the window: client area and place on the screen.
constexpr int ClientWidth = 359;
constexpr int ClientHeight = 289;
constexpr int DesignLeft = 280;
constexpr int DesignTop = 108;

// The characters of an ordinary puzzle title, which the comment prompt
// shows whole; and what its entry needs beside the text: frame, margins and
// caret.
constexpr int OrdinaryTitleLength = 80;
constexpr int EntryTextSpace = 16;

// The longest file name shown in the file label's tooltip.
constexpr int HintPathLength = 55;

// During a run the event loop is visited at most this often; the board and
// the status bar are repainted at those visits, and Stop is seen there.
constexpr auto PumpInterval = std::chrono::milliseconds(15);

// The buttons' places are set by layOutControls.
QPushButton *makeButton(QWidget *parent, const char *name, const char *icon, int tag = 0)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    // Drawn from the SVG at the size the button asks for: sharp at every
    // size of the window.
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(icon))));
    button->setAutoDefault(false);
    button->setProperty("tag", tag);
    return button;
}

QMenu *makeMenu(QWidget *parent, const char *name)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

// A one-line input box; false when the user cancels. Its entry shows a
// title of ordinary length whole and widens for a longer one, up to half the
// screen.
bool inputQuery(QWidget *parent, const QString &caption, const QString &prompt, QString &value)
{
    QInputDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("InputQuery"));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(value);
    if (auto *entry = dialog.findChild<QLineEdit *>()) {
        const QFontMetrics metrics(entry->font());
        const int ordinary = metrics.averageCharWidth() * OrdinaryTitleLength;
        const int needed = metrics.horizontalAdvance(value.left(OrdinaryTitleLength * 4)) + EntryTextSpace;
        const int widest = dialog.screen()->availableGeometry().width() / 2;
        entry->setMinimumWidth(qMin(qMax(ordinary, needed), widest));
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}

qint64 pumpClock()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

TSuForm::TSuForm(std::unique_ptr<FileDialogs> dialogs)
    : m_history(
        m_board, [this] { return stepContext(); },
        [this](const StepContext &context) { restoreStepContext(context); })
    , m_dialogs(dialogs ? std::move(dialogs) : std::make_unique<FileDialogs>())
{
    setObjectName(QStringLiteral("SuForm"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowCloseButtonHint);
    createControls();
    createMenu();
    // The window is as large as its fixed client area with the menu bar above
    // it, measured with the menus' titles, in every language.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Left and top are those of the window's frame, here and in the settings.
    move(DesignLeft, DesignTop);
    FormCreate();
    // The size is settled before the window is shown: on X11, Qt resizing a
    // window as it shows it places its inner area, not its frame, at the
    // position given.
    layout()->activate();
}

TSuForm::~TSuForm()
{
    FormDestroy();
    // The controls go before the board they show.
    delete takeCentralWidget();
}

void TSuForm::createControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    setCentralWidget(client);

    lblFile = new QLabel(client);
    lblFile->setObjectName(QStringLiteral("lblFile"));
    lblFile->setTextFormat(Qt::PlainText);

    pnlFeld = new QFrame(client);
    pnlFeld->setObjectName(QStringLiteral("pnlFeld"));
    pnlFeld->setAutoFillBackground(true);
    pnlFeld->setBackgroundRole(QPalette::Window);
    QPalette blue = pnlFeld->palette();
    blue.setColor(QPalette::Window, QColor(0, 120, 179));
    pnlFeld->setPalette(blue);

    Feld = new BoardView(m_board, m_run, pnlFeld);

    paButtons = new QFrame(client);
    paButtons->setObjectName(QStringLiteral("paButtons"));
    paButtons->setFrameStyle(QFrame::Panel | QFrame::Raised);

    btnClear = makeButton(paButtons, "btnClear", "new");
    btnLoad = makeButton(paButtons, "btnLoad", "load");
    btnSave = makeButton(paButtons, "btnSave", "save");
    btnPrint = makeButton(paButtons, "btnPrint", "print");
    btnInfo = makeButton(paButtons, "btnInfo", "info", 1);
    btnQuit = makeButton(paButtons, "btnQuit", "quit");
    btnReset = makeButton(paButtons, "btnReset", "reset");

    btnStop = makeButton(client, "btnStop", "stop");
    cbStep = new QCheckBox(client);
    cbStep->setObjectName(QStringLiteral("cbStep"));
    btnStart = makeButton(client, "btnStart", "start");
    connect(cbStep, &QCheckBox::clicked, this, [this] { keyboardToBoard(); });

    auto *statusBar = new QStatusBar(client);
    statusBar->setObjectName(QStringLiteral("StatusBar"));
    statusBar->setSizeGripEnabled(false);
    m_statusPanel = new StatusBarPanel(statusBar);
    statusBar->addWidget(m_statusPanel, 1);
    StatusBar = statusBar;

    QWidget *const order[] = {Feld, Feld->editor(), btnStart, btnStop, cbStep, btnClear, btnLoad, btnSave,
        btnReset, btnPrint, btnInfo, btnQuit};
    for (std::size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connectCommand(btnClear, &TSuForm::btnClearClick);
    connectCommand(btnLoad, &TSuForm::btnLoadClick);
    connectCommand(btnSave, &TSuForm::btnSaveClick);
    connectCommand(btnPrint, &TSuForm::btnPrintClick);
    connectCommand(btnInfo, &TSuForm::itmInfoClick);
    connectCommand(btnQuit, &TSuForm::itmQuitClick);
    connectCommand(btnReset, &TSuForm::btnResetClick);
    connectCommand(btnStop, &TSuForm::btnStopClick);
    connectCommand(btnStart, &TSuForm::btnStartClick);
}

void TSuForm::layOutControls(const DesignScale &scale)
{
    // Tahoma, regular, 11 pixels high at 100 %; the controls inherit it.
    setFont(designFont(scale.pixels(11)));
    centralWidget()->setFixedSize(scale.size({ClientWidth, ClientHeight}));
    lblFile->move(scale.point({5, 7}));
    fitFileLabel();
    pnlFeld->setGeometry(scale.rect({5, 25, 238, 238}));
    Feld->setGeometry(scale.rect({5, 5, 228, 228}));
    Feld->setScale(scale);
    paButtons->setGeometry(scale.rect({245, 25, 111, 116}));
    paButtons->setLineWidth(scale.pixels(1));
    const std::pair<QPushButton *, QRect> buttons[] = {
        {btnClear, {5, 5, 31, 31}},
        {btnLoad, {40, 5, 31, 31}},
        {btnSave, {75, 5, 31, 31}},
        {btnPrint, {5, 45, 31, 31}},
        {btnInfo, {40, 45, 31, 31}},
        {btnQuit, {75, 45, 31, 31}},
        {btnReset, {5, 80, 101, 31}},
        {btnStop, {250, 150, 101, 36}},
        {btnStart, {250, 220, 101, 43}},
    };
    for (const auto &[button, place] : buttons) {
        button->setGeometry(scale.rect(place));
        button->setIconSize(scale.size({20, 20}));
    }
    cbStep->setGeometry(scale.rect({255, 195, 97, 17}));
    StatusBar->setGeometry(scale.rect({0, 268, ClientWidth, 21}));
}

void TSuForm::applyWindowSize()
{
    const DesignScale scale{layoutFactor(m_sizeCommands->size(), devicePixelRatioF())};
    setInterfaceScale(scale.factor);
    layOutControls(scale);
    // The window is as large as its client area with the menu bar above it,
    // measured with the menus' titles in their new font.
    layout()->invalidate();
    layout()->activate();
}

void TSuForm::createMenu()
{
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    setMenuBar(MainMenu);

    itmPuzzle = makeMenu(MainMenu, "itmPuzzle");
    itmNew = makeMenuItem(*this, "itmNew", {QKeySequence(Qt::CTRL | Qt::Key_N)});
    itmLoad = makeMenuItem(*this, "itmLoad", {QKeySequence(Qt::CTRL | Qt::Key_L)});
    itmList = makeMenu(itmPuzzle, "itmList");
    itmSave = makeMenuItem(*this, "itmSave", {QKeySequence(Qt::CTRL | Qt::Key_S)});
    itmTitel = makeMenuItem(*this, "itmTitel", {QKeySequence(Qt::CTRL | Qt::Key_T)});
    irmPrint = makeMenuItem(*this, "irmPrint");
    itmQuit = makeMenuItem(*this, "itmQuit");
    itmPuzzle->addAction(itmNew);
    itmPuzzle->addAction(itmLoad);
    itmPuzzle->addMenu(itmList);
    itmPuzzle->addAction(itmSave);
    itmPuzzle->addSeparator()->setObjectName(QStringLiteral("N3"));
    itmPuzzle->addAction(itmTitel);
    QAction *N2 = itmPuzzle->addSeparator();
    N2->setObjectName(QStringLiteral("N2"));
    itmPuzzle->addAction(irmPrint);
    QAction *N1 = itmPuzzle->addSeparator();
    N1->setObjectName(QStringLiteral("N1"));
    itmPuzzle->addAction(itmQuit);
    m_menuPlaces.setPlace(MenuPlaces::Place::PuzzleNew, itmPuzzle, itmLoad);
    m_menuPlaces.setPlace(MenuPlaces::Place::PuzzleEdit, itmPuzzle, N2);
    m_menuPlaces.setPlace(MenuPlaces::Place::PuzzlePrint, itmPuzzle, N1);

    itmSolve = makeMenu(MainMenu, "itmSolve");
    itmStart = makeMenuItem(*this, "itmStart", {QKeySequence(Qt::CTRL | Qt::Key_V)});
    itmReset = makeMenuItem(*this, "itmReset", {QKeySequence(Qt::CTRL | Qt::Key_R)});
    itmSolve->addAction(itmStart);
    itmSolve->addAction(itmReset);
    m_menuPlaces.setPlace(MenuPlaces::Place::Solve, itmSolve, nullptr);

    itmPrefs = makeMenu(MainMenu, "itmPrefs");
    itmPrinterSet = makeMenuItem(*this, "itmPrinterSet");
    itmLanguage = makeMenu(itmPrefs, "itmLanguage");
    itmEnglish = makeMenuItem(*this, "itmEnglish");
    itmGerman = makeMenuItem(*this, "itmGerman");
    itmPrefs->addAction(itmPrinterSet);
    itmPrefs->addMenu(itmLanguage);
    itmLanguage->addAction(itmEnglish);
    itmLanguage->addAction(itmGerman);
    m_menuPlaces.setPlace(MenuPlaces::Place::Preferences, itmPrefs, nullptr);

    itmInfo = makeMenuItem(*this, "itmInfo", {QKeySequence(Qt::CTRL | Qt::Key_I)});

    // The window's own commands around the board, whose handlers it keeps,
    // then the other features.
    auto analysis = std::make_unique<AnalysisCommands>(*this);
    m_analysis = analysis.get();
    m_features.push_back(std::move(analysis));
    auto clipboard = std::make_unique<ClipboardCommands>(*this);
    m_clipboard = clipboard.get();
    m_features.push_back(std::move(clipboard));
    auto randomPuzzles = std::make_unique<RandomPuzzleCommands>(*this);
    m_randomPuzzles = randomPuzzles.get();
    m_features.push_back(std::move(randomPuzzles));
    auto sizes = std::make_unique<SizeCommands>(*this, [this] { applyWindowSize(); });
    m_sizeCommands = sizes.get();
    m_features.push_back(std::move(sizes));
    for (std::unique_ptr<BoardFeature> &feature : makeBoardFeatures(*this))
        m_features.push_back(std::move(feature));

    MainMenu->addMenu(itmPuzzle);
    MainMenu->addMenu(itmSolve);
    MainMenu->addMenu(itmPrefs);
    MainMenu->addAction(itmInfo);
    for (QMenu *menu : {itmPuzzle, itmSolve, itmPrefs}) {
        connect(menu, &QMenu::aboutToHide, this,
            [this] { QTimer::singleShot(0, this, &TSuForm::leaveMenuBarKeyboardMode); });
    }

    connectCommand(itmNew, &TSuForm::btnClearClick);
    connectCommand(itmLoad, &TSuForm::btnLoadClick);
    connectCommand(itmSave, &TSuForm::btnSaveClick);
    connectCommand(itmTitel, &TSuForm::itmTitelClick);
    // The Print menu item runs the Print command, as the Print button does.
    connectCommand(irmPrint, &TSuForm::btnPrintClick);
    connectCommand(itmQuit, &TSuForm::itmQuitClick);
    connectCommand(itmStart, &TSuForm::btnStartClick);
    connectCommand(itmReset, &TSuForm::btnResetClick);
    connectCommand(itmPrinterSet, &TSuForm::itmPrinterSetClick);
    connectCommand(itmEnglish, &TSuForm::itmEnuClick);
    connectCommand(itmGerman, &TSuForm::itmGerClick);
    connectCommand(itmInfo, &TSuForm::itmInfoClick);
    createEscape();
}

void TSuForm::createEscape()
{
    m_escapeStop = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_escapeStop->setObjectName(QStringLiteral("escapeStop"));
    m_escapeStop->setContext(Qt::WindowShortcut);
    connect(m_escapeStop, &QShortcut::activated, this, [this] {
        if (m_escapeStop->isEnabled())
            btnStopClick();
    });
}

void TSuForm::leaveMenuBarKeyboardMode()
{
    // A menu closed with Esc leaves the menu bar holding the keyboard with
    // no title highlighted, so that typed digits would vanish into it. With
    // no other menu open, the keyboard goes back where it was, as a second
    // Esc would send it.
    if (!MainMenu->hasFocus() || QApplication::activePopupWidget())
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(MainMenu, &escape);
}

void TSuForm::connectCommand(QAction *action, void (TSuForm::*handler)())
{
    connectCommand(action, [this, handler] { (this->*handler)(); });
}

void TSuForm::connectCommand(QAction *action, std::function<void()> command)
{
    connect(action, &QAction::triggered, this, [this, command = std::move(command)] {
        // A command makes a hint on the board out of date.
        m_board.clearHint();
        runGuarded(command);
    });
}

void TSuForm::connectCommand(QPushButton *button, void (TSuForm::*handler)())
{
    connect(button, &QPushButton::clicked, this, [this, handler] {
        m_board.clearHint();
        runGuarded([this, handler] { (this->*handler)(); });
        keyboardToBoard();
    });
}

void TSuForm::keyboardToBoard()
{
    // A button took the keyboard for its click; the user goes on typing on
    // the board without clicking it first.
    Feld->setFocus(Qt::OtherFocusReason);
}

void TSuForm::runGuarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const FileError &error) {
        showFileError(error);
    } catch (const std::bad_alloc &) {
        ::ErrorDialog(windowTitle(), translate("There is not enough memory for this command."),
            DialogMonitor::ActiveWindow);
    } catch (const std::exception &error) {
        ::ErrorDialog(windowTitle(), QString::fromLocal8Bit(error.what()), DialogMonitor::ActiveWindow);
    }
}

void TSuForm::showFileError(const FileError &error)
{
    ::ErrorDialog(windowTitle(), error.message, DialogMonitor::ActiveWindow);
}

void TSuForm::setDesignTexts()
{
    setWindowTitle(N_("Gridvane"));
    btnClear->setToolTip(N_("New puzzle"));
    btnLoad->setToolTip(N_("Load puzzle"));
    btnSave->setToolTip(N_("Save puzzle"));
    btnPrint->setToolTip(N_("Print selected Sudoku files"));
    btnQuit->setToolTip(N_("Quit program"));
    btnReset->setText(N_("Reset"));
    btnStop->setText(N_("Stop"));
    cbStep->setText(N_("Single Step"));
    btnStart->setText(N_("Solve"));

    itmPuzzle->setTitle(N_("&Puzzle"));
    itmNew->setText(N_("&New"));
    itmLoad->setText(N_("&Load"));
    itmList->setTitle(N_("Load &from list"));
    itmSave->setText(N_("&Save"));
    itmTitel->setText(N_("&Title"));
    irmPrint->setText(N_("&Print"));
    itmQuit->setText(N_("&Quit"));
    itmSolve->setTitle(N_("&Solve"));
    itmStart->setText(N_("&Start"));
    itmReset->setText(N_("&Reset"));
    itmPrefs->setTitle(N_("P&references"));
    itmPrinterSet->setText(N_("&Printer"));
    itmLanguage->setTitle(N_("L&anguage"));
    itmEnglish->setText(N_("&English"));
    itmGerman->setText(N_("&German"));
    itmInfo->setText(N_("&Info"));
    for (const std::unique_ptr<BoardFeature> &feature : m_features)
        feature->setDesignTexts();
}

void TSuForm::setNewPuzzleLabel()
{
    setFileLabel(translate("New puzzle"));
    m_newPuzzleLabel = true;
}

void TSuForm::setFileLabel(const QString &caption)
{
    m_labelCaption = caption;
    m_newPuzzleLabel = false;
    fitFileLabel();
}

void TSuForm::fitFileLabel()
{
    // The label keeps the same distance from the window's edge on both
    // sides. However long the comment line, no more characters are laid out
    // than the label has pixels.
    const QString &caption = m_labelCaption;
    const int room = centralWidget()->width() - 2 * lblFile->x();
    const QString shown = caption.size() > room ? caption.left(room) + QChar(0x2026) : caption;
    lblFile->setText(lblFile->fontMetrics().elidedText(shown, Qt::ElideRight, room));
    lblFile->adjustSize();
}

void TSuForm::FormCreate()
{
    setDesignTexts();
    translateComponent(this);
    for (const std::unique_ptr<BoardFeature> &feature : m_features)
        feature->setLanguageTexts();
    runGuarded([this] { readSettings(); });
    applyWindowSize();
    EnableControls(true);
    setNewPuzzleLabel();
    btnReset->setEnabled(false);
    if (!m_document.recentFiles().isEmpty())
        BuildHistoryMenu();
    else
        itmList->menuAction()->setVisible(false);
}

void TSuForm::FormShow()
{
    runGuarded([this] { selectPrinter(); });
    Feld->setFocus(Qt::ActiveWindowFocusReason);
}

bool TSuForm::FormCloseQuery()
{
    if (m_run.isRunning())
        return false;
    for (const std::unique_ptr<BoardFeature> &feature : m_features) {
        if (feature->holdsWindowOpen())
            return false;
    }
    return true;
}

void TSuForm::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    runGuarded([this] { writeSettings(); });
}

void TSuForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // A size in percent is another number of Qt's pixels on a screen of
    // another device pixel ratio.
    connect(windowHandle(), &QWindow::screenChanged, this, [this] { applyWindowSize(); });
    FormShow();
}

void TSuForm::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery()) {
        // What works beside the window, as Check and Hint, does not hold it
        // open.
        stopFeatures();
        event->accept();
    } else
        event->ignore();
}

void TSuForm::keyPressEvent(QKeyEvent *event)
{
    const QWidget *focus = focusWidget();
    if ((focus == nullptr || focus == this) && Feld->editorState()) {
        Feld->setFocus(Qt::ActiveWindowFocusReason);
        Feld->takeKey(*event);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void TSuForm::EnableControls(bool on)
{
    Feld->setEditorState(on);
    const auto controls = paButtons->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *control : controls) {
        if (control->property("tag").toInt() == 0)
            control->setEnabled(on);
    }
    // Without a printer the Print button stays disabled after a load or a
    // solver m_run.
    if (on && !hasPrinter())
        btnPrint->setEnabled(false);
    cbStep->setEnabled(on);
    // Stop and Esc, and the features' items.
    updateControls();
}

bool TSuForm::editing() const
{
    return Feld->editorState();
}

void TSuForm::updateControls()
{
    // Stop and Esc end a run and what the features do beside the window;
    // Esc also what they do before they offer Stop.
    bool busy = false;
    bool offersStop = false;
    for (const std::unique_ptr<BoardFeature> &feature : m_features) {
        busy = busy || feature->busy();
        offersStop = offersStop || (feature->busy() && feature->offersStop());
    }
    btnStop->setEnabled(!editing() || offersStop);
    m_escapeStop->setEnabled(!editing() || busy);
    for (const std::unique_ptr<BoardFeature> &feature : m_features)
        feature->updateControls();
}

void TSuForm::stopFeatures()
{
    for (const std::unique_ptr<BoardFeature> &feature : m_features)
        feature->stop();
}

StepContext TSuForm::stepContext() const
{
    StepContext context;
    context.document = m_document.state();
    context.newPuzzleLabel = m_newPuzzleLabel;
    if (!m_newPuzzleLabel)
        context.label = m_labelCaption;
    context.labelTip = lblFile->toolTip();
    context.resetEnabled = btnReset->isEnabled();
    context.status = m_statusPanel->statusText();
    return context;
}

void TSuForm::restoreStepContext(const StepContext &context)
{
    m_document.restore(context.document);
    if (context.newPuzzleLabel)
        setNewPuzzleLabel();
    else
        setFileLabel(context.label);
    lblFile->setToolTip(context.labelTip);
    btnReset->setEnabled(context.resetEnabled);
    SetStatusText(context.status);
}

QStatusBar &TSuForm::statusBar()
{
    return *static_cast<QStatusBar *>(StatusBar);
}

void TSuForm::showProgress(const QString &text)
{
    if (!m_progress) {
        m_progress = new QLabel(StatusBar);
        m_progress->setObjectName(QStringLiteral("generatorProgress"));
        m_statusPanel->hide();
        statusBar().addWidget(m_progress, 1);
        m_progress->show();
        m_progressTookControls = !m_run.isRunning();
        m_resetEnabledBefore = btnReset->isEnabled();
        if (m_progressTookControls)
            EnableControls(false);
    }
    m_progress->setText(text);
}

void TSuForm::endProgress()
{
    if (!m_progress)
        return;
    delete m_progress;
    m_progress = nullptr;
    m_statusPanel->show();
    if (m_progressTookControls && !m_run.isRunning()) {
        EnableControls(true);
        btnReset->setEnabled(m_resetEnabledBefore);
    }
}

void TSuForm::btnClearClick()
{
    const BoardHistory::Step step(m_history);
    m_document.startNew();
    setNewPuzzleLabel();
    lblFile->setToolTip(QString());
    m_run.cellsReplaced();
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            m_board.SetCellText(col, row, QString());
            m_board.SetCellMark(col, row, 0);
        }
    }
    m_board.fillInAllCandidates();
    EnableControls(true);
    btnReset->setEnabled(false);
    SetStatusText({});
}

void TSuForm::LoadPuzzle(const QString &FileName)
{
    const LoadedPuzzle puzzle = m_document.load(FileName);
    if (puzzle.rowsRead > 0 && m_run.isRunning())
        m_run.cellsReplaced();
    for (int row = 0; row < puzzle.rowsRead; ++row) {
        for (int col = 0; col < 9; ++col) {
            m_board.SetCellMark(col, row, 0);
            m_board.SetCellText(col, row, puzzle.cells[col][row]);
        }
    }
    // The file's puzzle shows the candidates its digits leave.
    if (puzzle.rowsRead > 0)
        m_board.fillInAllCandidates();
    if (puzzle.badField) {
        ::ErrorDialog(windowTitle(),
            translate("Error reading data from:") + QStringLiteral("\r\n") + FileName,
            DialogMonitor::ActiveWindow);
    } else {
        lblFile->setToolTip(ShortenPath(m_document.textName(), HintPathLength));
        setFileLabel(m_document.comment());
        EnableControls(true);
        SetStatusText({});
    }
    m_run.leaveSingleStep();
}

void TSuForm::btnLoadClick()
{
    const QString fileName = m_dialogs->openPuzzle(this, translate("Load Sudoku puzzle"), dialogFolder());
    if (fileName.isEmpty())
        return;
    loadChosenPuzzle(fileName);
}

// Load and a recent-files entry: a run still going ends at its next check,
// and the file moves to the front of the list also when it held a bad field.
void TSuForm::loadChosenPuzzle(const QString &fileName)
{
    const BoardHistory::Step step(m_history);
    LastPath = fileFolder(fileName);
    m_run.requestStop();
    LoadPuzzle(fileName);
    // The board holds the file's cells now, also after a bad field.
    m_document.forgetMade();
    btnReset->setEnabled(true);
    addToHistoryMenu(fileName);
}

void TSuForm::btnResetClick()
{
    const BoardHistory::Step step(m_history);
    // A pasted or made puzzle goes back to how it came; a copy, since
    // showing it starts it anew.
    if (const std::shared_ptr<const PuzzleDocument::MadePuzzle> made = m_document.madePuzzle()) {
        showNewPuzzle(made->comment, made->cells, made->candidates);
        return;
    }
    // A copy: loading the file may change the document's name.
    const QString fileName = m_document.textName();
    const QFileInfo file(fileName);
    if (fileName.isEmpty() || !file.exists() || file.isDir())
        return;
    LoadPuzzle(fileName);
    // The board is the file's again: a run ends as cancelled, also when the
    // file has no data lines and no cell changed.
    m_run.cellsReplaced();
}

void TSuForm::btnSaveClick()
{
    const QString offered = m_document.dataLoaded() ? QFileInfo(m_document.textName()).fileName() : QString();
    const QString fileName
        = m_dialogs->savePuzzle(this, translate("Save Sudoku puzzle"), dialogFolder(), offered);
    if (fileName.isEmpty())
        return;
    LastPath = fileFolder(fileName);
    // A new file, or one without a title, asks for the title to write.
    const QLocale locale;
    const bool sameFile = locale.toLower(fileName) == locale.toLower(m_document.textName());
    if (!sameFile || m_document.comment().isEmpty()) {
        QString entered = m_document.comment();
        if (inputQuery(this, translate("Sudoku puzzle"), translate("Comment:"), entered))
            m_document.setComment(entered);
    }
    m_document.save(fileName, boardTexts());

    addToHistoryMenu(fileName);
    btnReset->setEnabled(true);
    lblFile->setToolTip(ShortenPath(fileName, HintPathLength));
    setFileLabel(m_document.comment());
}

QString TSuForm::dialogFolder() const
{
    return m_document.textName().isEmpty() ? LastPath : fileFolder(m_document.textName());
}

CellTexts TSuForm::boardTexts() const
{
    CellTexts cells;
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row)
            cells[col][row] = m_board.GetCellText(col, row);
    }
    return cells;
}

void TSuForm::itmTitelClick()
{
    QString entered = m_document.comment();
    if (!inputQuery(this, translate("Sudoku puzzle"), translate("Comment:"), entered))
        return;
    m_document.setComment(entered);
    setFileLabel(entered);
}

void TSuForm::itmQuitClick()
{
    m_run.requestStop();
    stopFeatures();
    close();
}

void TSuForm::btnStartClick()
{
    // A Solve given during a run goes to that run.
    if (m_run.active()) {
        m_run.solve(*this);
        return;
    }
    // A whole run is one step, however it ends. What it writes is shown at
    // its visits of the event loop.
    const BoardHistory::Step step(m_history);
    const BoardModel::Hold hold(m_board);
    m_run.solve(*this);
}

void TSuForm::btnStopClick()
{
    m_run.requestStop();
    stopFeatures();
}

void TSuForm::itmCheckClick()
{
    m_analysis->check();
}

void TSuForm::itmHintClick()
{
    m_analysis->hint();
}

void TSuForm::copyPuzzle()
{
    m_clipboard->copyPuzzle();
}

void TSuForm::pastePuzzle()
{
    m_clipboard->pastePuzzle();
}

void TSuForm::newRandomPuzzle(Level level)
{
    m_randomPuzzles->newRandomPuzzle(level);
}

void TSuForm::printRandomPuzzles()
{
    m_randomPuzzles->printRandomPuzzles();
}

void TSuForm::openPuzzleFile(const QString &fileName)
{
    runGuarded([this, &fileName] { loadChosenPuzzle(fileName); });
}

void TSuForm::showNewPuzzle(
    const QString &comment, const CellTexts &cells, const std::optional<CandidateMasks> &candidates)
{
    const BoardHistory::Step step(m_history);
    // As Load does: a run still going ends at its next check.
    m_run.requestStop();
    m_run.cellsReplaced();
    m_document.startMade({comment, cells, candidates});
    for (int col = 0; col < 9; ++col) {
        for (int row = 0; row < 9; ++row) {
            m_board.SetCellMark(col, row, 0);
            m_board.SetCellText(col, row, cells[col][row]);
        }
    }
    // A new puzzle's candidates are those its digits leave, or those it
    // came with.
    m_board.fillInAllCandidates();
    if (candidates) {
        for (int cell = 0; cell < 81; ++cell) {
            if (m_board.isEmpty(cell % 9, cell / 9))
                m_board.setCandidates(cell % 9, cell / 9, (*candidates)[cell]);
        }
    }
    // No file holds the puzzle yet: Save asks for a name, and Reset goes
    // back to the puzzle as it came, never to an unrelated file.
    if (comment.isEmpty())
        setNewPuzzleLabel();
    else
        setFileLabel(comment);
    lblFile->setToolTip(QString());
    EnableControls(true);
    btnReset->setEnabled(true);
    SetStatusText({});
    m_run.leaveSingleStep();
}

void TSuForm::itmInfoClick()
{
    const QPoint point = BottomRightPos(btnInfo);
    InfoDialog(point, ::infoText(ProgVersName, ProgVersDate), DialogMonitor::ActiveWindow);
}

std::string TSuForm::GetCellText(int col, int row)
{
    return m_board.GetCellText(col, row).toStdString();
}

void TSuForm::SetCellText(int col, int row, std::string_view text)
{
    // A run writes single digits hundreds of thousands of times: shared
    // copies of them cost no allocation.
    static const std::array<QString, 10> Digits = [] {
        std::array<QString, 10> texts;
        for (int d = 1; d <= 9; ++d)
            texts[d] = QString::number(d);
        return texts;
    }();
    // The run's digits are no givens for Check and Hint.
    constexpr auto Player = BoardModel::CellSource::Player;
    if (text.empty())
        m_board.SetCellText(col, row, Digits[0], Player);
    else if (text.size() == 1 && text[0] >= '1' && text[0] <= '9')
        m_board.SetCellText(col, row, Digits[text[0] - '0'], Player);
    else
        m_board.SetCellText(
            col, row, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), Player);
}

int TSuForm::GetCellMark(int col, int row)
{
    return m_board.GetCellMark(col, row);
}

void TSuForm::SetCellMark(int col, int row, int mark)
{
    m_board.SetCellMark(col, row, mark);
}

void TSuForm::SetStatusText(const ::StatusText &text)
{
    m_statusPanel->setText(text);
}

void TSuForm::ErrorDialog(const char *messageId)
{
    ::ErrorDialog(windowTitle(), translate(messageId), DialogMonitor::ActiveWindow);
}

void TSuForm::ProcessMessages()
{
    // A run outside single-step mode asks for a pump every tenth round, far
    // more often than anyone can see; visiting the event loop at screen rate
    // shows the same board and status text and keeps Stop prompt. The pumps
    // of a single-step run and the one at a run's end always handle what is
    // pending, so that a Solve given during a run is not left over to start
    // a second one after it.
    const qint64 now = pumpClock();
    if (m_run.isRunning() && !m_run.isSingleStep()
        && now - m_lastPump < std::chrono::nanoseconds(PumpInterval).count())
        return;
    m_board.releaseNotifications();
    QCoreApplication::processEvents();
    m_board.holdNotifications();
    m_lastPump = pumpClock();
}

void TSuForm::Sleep(int milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool TSuForm::SingleStepChecked()
{
    return cbStep->isChecked();
}
