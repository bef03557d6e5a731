#include "ui/InterfaceScale.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

#include <array>
#include <memory>

namespace {

// The application's style with its pixel measures scaled. A measure of 0
// stays 0, and a negative one (-1: "ask the layout") keeps its meaning.
// What a style adds to a control's contents (a menu title's margins, a
// button's frame) is partly written into the style's code rather than
// asked of its measures; an unscaled copy of the style tells what it adds,
// and that is scaled.
class ScaledStyle : public QProxyStyle
{
public:
    ScaledStyle(const QString &baseStyle, double factor)
        : QProxyStyle(baseStyle), m_plain(QStyleFactory::create(baseStyle)), m_scale{factor}
    { }

    double factor() const { return m_scale.factor; }

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        return scaled(QProxyStyle::pixelMetric(metric, option, widget));
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &contents,
        const QWidget *widget) const override
    {
        if (!m_plain)
            return QProxyStyle::sizeFromContents(type, option, contents, widget);
        const QSize added = m_plain->sizeFromContents(type, option, contents, widget) - contents;
        return contents + QSize(m_scale.pixels(added.width()), m_scale.pixels(added.height()));
    }

    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
        Qt::Orientation orientation, const QStyleOption *option, const QWidget *widget) const override
    {
        return scaled(QProxyStyle::layoutSpacing(control1, control2, orientation, option, widget));
    }

private:
    int scaled(int value) const { return value > 0 ? m_scale.pixels(value) : value; }

    std::unique_ptr<QStyle> m_plain;
    DesignScale m_scale;
};

// The classes that a desktop's theme may give fonts of their own, beside
// the application's font.
constexpr std::array ThemedClasses{"QMenu", "QMenuBar", "QMessageBox", "QLabel", "QTipLabel", "QStatusBar",
    "QPushButton", "QCheckBox", "QRadioButton", "QToolButton", "QAbstractItemView", "QListView",
    "QHeaderView", "QComboMenuItem", "QComboLineEdit", "QGroupBox", "QTabBar", "QDockWidgetTitle",
    "QMdiSubWindowTitleBar"};

// The fonts and the style as the program started, before any scale.
struct StartingLook
{
    QString style;
    QFont font;
    QHash<const char *, QFont> classFonts;
};

const StartingLook &startingLook()
{
    static const StartingLook AtStart = [] {
        StartingLook start;
        start.style = QApplication::style()->name();
        start.font = QApplication::font();
        for (const char *name : ThemedClasses)
            start.classFonts.insert(name, QApplication::font(name));
        return start;
    }();
    return AtStart;
}

QFont scaledFont(QFont font, double factor)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(DesignScale{factor}.pixels(font.pixelSize()));
    else if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    return font;
}

} // namespace

void setInterfaceScale(double factor)
{
    const StartingLook &start = startingLook();
    if (dynamic_cast<const ScaledStyle *>(QApplication::style())
        && qFuzzyCompare(interfaceScale().factor, factor))
        return;
    QApplication::setStyle(new ScaledStyle(start.style, factor));
    QApplication::setFont(scaledFont(start.font, factor));
    for (auto it = start.classFonts.cbegin(); it != start.classFonts.cend(); ++it)
        QApplication::setFont(scaledFont(it.value(), factor), it.key());
}

DesignScale interfaceScale()
{
    const auto *style = dynamic_cast<const ScaledStyle *>(QApplication::style());
    return {style ? style->factor() : 1.0};
}
