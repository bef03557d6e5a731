#include "ui/RatingTexts.h"

#include "analysis/LogicalSolver.h"
#include "i18n/Translate.h"
#include "language/LangUtils.h"

#include <QLocale>

QString ratingNumber(int tenths)
{
    // The language chosen for the texts decides, not the locale of the
    // system; a choice left to the locale is the locale's.
    const QString language = CurrentLanguage();
    const QLocale locale = language.isEmpty() ? QLocale() : QLocale(language);
    return QString::number(tenths / 10) + locale.decimalPoint() + QString::number(tenths % 10);
}

namespace {

// The levels' names as the menu of random puzzles shows them.
const char *levelCaption(Level level)
{
    switch (level) {
    case Level::Easy:
        return N_("&Easy");
    case Level::Medium:
        return N_("&Medium");
    case Level::Hard:
        return N_("&Hard");
    case Level::Expert:
        return N_("E&xpert");
    case Level::Extreme:
        return N_("Ex&treme");
    }
    return "";
}

} // namespace

QString levelTitle(Level level)
{
    return translate(levelCaption(level)).remove(u'&');
}

QString madePuzzleTitle(const Rating &rating, int number)
{
    return QStringLiteral("%1 %2 \u00b7 %3")
        .arg(levelTitle(rating.level), ratingNumber(rating.tenths))
        .arg(number);
}
