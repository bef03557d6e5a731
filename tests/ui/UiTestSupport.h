#pragma once

#include "support/WindowAccess.h"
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
inline void OnNextModal(std::function<void(QWidget *)> act)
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
inline bool WaitUntil(const std::function<bool()> &state)
{
    return QTest::qWaitFor(state, 60000);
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
