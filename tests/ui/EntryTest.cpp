// The program's entry on a machine without a usable display.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One environment to start the program in, and the text its error message must contain.
struct NoDisplayCase
{
    const char *name;
    const char *display; // nullptr: DISPLAY unset
    const char *says;
};

// Used by the test framework to print the parameter; without it a failure would show the raw bytes
// of the struct.
std::ostream &operator<<(std::ostream &out, const NoDisplayCase &c)
{
    return out << c.name;
}

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase>
{ };

TEST_P(NoDisplay, saysSoInOneLineAndEndsWithStatusOne)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A platform chosen by the test run, such as offscreen, would let the program start without a
    // display, and so would a Wayland session. Both are removed from the copied environment, and
    // the test's own stays as it is.
    env.remove("QT_QPA_PLATFORM");
    env.remove("WAYLAND_DISPLAY");
    env.remove("DISPLAY");
    if (GetParam().display)
        env.insert("DISPLAY", GetParam().display);
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(GRIDVANE_PROGRAM), {});
    // Waits up to 20 seconds. A program that opened its window after all would keep running and
    // fail here.
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1);
    const QString error = QString::fromLocal8Bit(program.readAllStandardError());
    // One line break means one line of output, so extra messages from the toolkit would fail the
    // test too.
    EXPECT_EQ(error.count('\n'), 1) << error.toStdString();
    EXPECT_TRUE(error.contains(GetParam().says)) << error.toStdString();
    EXPECT_TRUE(error.contains("xvfb-run")) << error.toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Entry, NoDisplay,
    ::testing::Values(NoDisplayCase{"unset", nullptr, "no display found"},
        // A display number that no X server of this machine uses.
        NoDisplayCase{"unreachable", ":65533", "could not connect to display :65533"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
