/*
 * Gives a test its own home, config and data locations by changing the process environment. The
 * old values are saved in the initializer list, before the constructor body overwrites them, and
 * the destructor puts them back before the member holding the temporary folder removes it. Objects
 * should therefore be nested and not overlap in other ways.
 */
#pragma once

#include <QByteArray>
#include <QTemporaryDir>

#include <cstdlib>
#include <optional>
#include <string>

// Points HOME and XDG_CONFIG_HOME at a fresh temporary folder for the
// lifetime of the object and restores them afterwards.
class TempHome
{
public:
    TempHome() : m_home(saved("HOME")), m_config(saved("XDG_CONFIG_HOME")), m_data(saved("XDG_DATA_HOME"))
    {
        qputenv("HOME", m_dir.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + "/config").toLocal8Bit());
        qunsetenv("XDG_DATA_HOME");
    }
    ~TempHome()
    {
        restore("HOME", m_home);
        restore("XDG_CONFIG_HOME", m_config);
        restore("XDG_DATA_HOME", m_data);
    }
    // A copy would restore the same variables a second time.
    TempHome(const TempHome &) = delete;
    TempHome &operator=(const TempHome &) = delete;

    QString path() const { return m_dir.path(); }

private:
    // Keeps an unset variable apart from one set to empty text, so that restore can unset it
    // again.
    static std::optional<QByteArray> saved(const char *name)
    {
        if (!qEnvironmentVariableIsSet(name))
            return std::nullopt;
        return qgetenv(name);
    }
    static void restore(const char *name, const std::optional<QByteArray> &value)
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }

    QTemporaryDir m_dir;
    std::optional<QByteArray> m_home;
    std::optional<QByteArray> m_config;
    std::optional<QByteArray> m_data;
};
