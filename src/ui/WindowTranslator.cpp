/*
 * Translates the texts of an object tree in place, so that they can be translated again after each
 * language switch. The first pass stores a non-empty design text as an extra property on its own
 * object, and later passes start from that stored text instead of the one displayed.
 * translateComponent therefore has to run on a tree before the retranslate functions have an
 * effect there, since they skip a text that was never stored.
 */
#include "ui/WindowTranslator.h"

#include "i18n/Translate.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QVariant>
#include <QWidget>

#include <vector>

namespace {

// The text properties that hold design texts for each kind of object.
std::vector<const char *> textProperties(const QObject *object)
{
    std::vector<const char *> names;
    if (object->isWidgetType())
        names
            = {"windowTitle", "toolTip", "statusTip", "whatsThis", "accessibleName", "accessibleDescription"};
    else if (qobject_cast<const QAction *>(object) != nullptr)
        names = {"toolTip", "statusTip", "whatsThis"};
    // A menu's own action shows the menu's title, which the menu translates;
    // taken on its own it would keep whatever language the title had when
    // the window was first translated.
    const auto *action = qobject_cast<const QAction *>(object);
    const bool menuAction = action != nullptr && action->menu<QMenu *>() != nullptr;
    if (qobject_cast<const QAbstractButton *>(object) != nullptr
        || qobject_cast<const QLabel *>(object) != nullptr || (action != nullptr && !menuAction))
        names.push_back("text");
    if (qobject_cast<const QMenu *>(object) != nullptr || qobject_cast<const QGroupBox *>(object) != nullptr)
        names.push_back("title");
    if (qobject_cast<const QLineEdit *>(object) != nullptr)
        names.push_back("placeholderText");
    return names;
}

// The prefix keeps the stored text apart from the real property: "text" is kept under
// "gridvaneUntranslated.text".
QByteArray keptName(const char *property)
{
    return QByteArray("gridvaneUntranslated.") + property;
}

// Qt derives an action's tooltip from its text (without "&" and a trailing
// "..."); only a tooltip set on its own is a design text.
bool isDerivedToolTip(const QObject *object, const char *property, const QString &value)
{
    const auto *action = qobject_cast<const QAction *>(object);
    if (action == nullptr || qstrcmp(property, "toolTip") != 0)
        return false;
    QString derived = action->text();
    derived.remove(QLatin1String("..."));
    derived.remove(QChar(0x2026));
    QString stripped;
    for (qsizetype i = 0; i < derived.size(); ++i) {
        // A single & marks a shortcut and is dropped, while && stands for one visible &: "&Save &&
        // Exit..." becomes "Save & Exit".
        if (derived.at(i) == u'&') {
            if (i + 1 < derived.size() && derived.at(i + 1) == u'&')
                stripped += derived.at(++i);
            continue;
        }
        stripped += derived.at(i);
    }
    return value == stripped.trimmed();
}

void translateObject(QObject *object, bool keepNewTexts)
{
    for (const char *property : textProperties(object)) {
        const QByteArray kept = keptName(property);
        QVariant untranslated = object->property(kept.constData());
        if (!untranslated.isValid()) {
            // With no stored text, a retranslation leaves the property alone, because its current
            // text may be a run-time value or already translated.
            if (!keepNewTexts)
                continue;
            // An empty text is not stored, so a later translateComponent can still pick it up. A
            // derived tooltip is left out because it follows the action's text by itself.
            const QString current = object->property(property).toString();
            if (current.isEmpty() || isDerivedToolTip(object, property, current))
                continue;
            untranslated = current;
            object->setProperty(kept.constData(), untranslated);
        }
        object->setProperty(property, translate(untranslated.toString()));
    }
}

void translateTree(QObject *root, bool keepNewTexts)
{
    if (root == nullptr)
        return;
    translateObject(root, keepNewTexts);
    const QList<QObject *> children = root->findChildren<QObject *>();
    for (QObject *child : children)
        translateObject(child, keepNewTexts);
}

} // namespace

void translateComponent(QObject *root)
{
    translateTree(root, true);
}

void retranslateComponent(QObject *root)
{
    translateTree(root, false);
}

void retranslateAllWindows()
{
    // A dialog or menu with a parent can be reached twice, as a window and as a descendant. The
    // second pass gives the same result, as it starts from the stored text.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        retranslateComponent(window);
}
