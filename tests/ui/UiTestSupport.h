#pragma once

#include "support/WindowAccess.h"
#include "ui/BoardView.h"
#include "ui/FileDialogs.h"
#include "ui/SuMain.h"

#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// File dialogs that answer from a script and record what they were asked.
class ScriptedDialogs : public FileDialogs
{
public:
    struct Request
    {
        QString title;
        QString folder;
        QString fileName;
    };

    QStringList answers; // one per dialog, "" = Cancel
    QList<Request> requests;

    QString openPuzzle(QWidget *, const QString &title, const QString &folder) override
    {
        requests.append({title, folder, {}});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
    QStringList openPuzzles(QWidget *, const QString &title, const QString &folder) override
    {
        requests.append({title, folder, {}});
        if (answers.isEmpty() || answers.first().isEmpty())
            return {};
        return answers.takeFirst().split(QLatin1Char('|'));
    }
    QString savePuzzle(
        QWidget *, const QString &title, const QString &folder, const QString &fileName) override
    {
        requests.append({title, folder, fileName});
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Runs act on the next modal dialog that appears, from the event loop that
// the dialog itself runs.
inline void onNextModal(std::function<void(QWidget *)> act)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start();
}

// Waits, handling events, until state holds or a deadline that only a
// hung program reaches has passed; true when it holds.
inline bool waitUntil(const std::function<bool()> &state)
{
    return QTest::qWaitFor(state, 60000);
}

// The board's cells row by row: "." for an empty cell, any other cell's
// text as it stands (a "12" takes two characters).
inline QString boardLine(const BoardView &board)
{
    QString line;
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 9; ++col) {
            const QString text = board.board().GetCellText(col, row);
            line += text.isEmpty() ? QStringLiteral(".") : text;
        }
    }
    return line;
}

inline QString boardLine(const TSuForm &form)
{
    return boardLine(*controlsOf(form).Feld);
}

// Puts 81 characters on the board row by row, as the program puts a
// puzzle there: "." empties a cell, any other character is its text.
inline void putBoardLine(BoardView &board, const QString &line)
{
    for (int i = 0; i < 81; ++i)
        board.board().SetCellText(i % 9, i / 9, line[i] == u'.' ? QString() : QString(line[i]));
}

inline void putBoardLine(TSuForm &form, const QString &line)
{
    putBoardLine(*controlsOf(form).Feld, line);
}

// A window with scripted file dialogs, shown and active, and its own
// settings folder.
struct TestWindow
{
    // configFolder holds the settings; empty means a fresh folder.
    explicit TestWindow(const QString &configFolder = QString())
    {
        qputenv("XDG_CONFIG_HOME", (configFolder.isEmpty() ? config.path() : configFolder).toLocal8Bit());
        auto scripted = std::make_unique<ScriptedDialogs>();
        dialogs = scripted.get();
        form = std::make_unique<TSuForm>(std::move(scripted));
        form->show();
        form->activateWindow();
        active = QTest::qWaitForWindowActive(form.get());
    }

    QTemporaryDir config;
    ScriptedDialogs *dialogs = nullptr;
    std::unique_ptr<TSuForm> form;
    bool active = false;
};
