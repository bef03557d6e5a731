// Switching the interface language.
#include "i18n/Translate.h"
#include "language/LangUtils.h"
#include "ui/BoardFeature.h"
#include "ui/FileIo.h"
#include "ui/StatusBarPanel.h"
#include "ui/SuMain.h"
#include "ui/WindowTranslator.h"

#include <QLabel>

// ChangeLanguage and the refresh of what the window sets at run time, so
// that every visible text comes out in the new language.
void TSuForm::switchLanguage(const char *code)
{
    QString error;
    if (!ChangeLanguage(QString::fromLatin1(code), error)) {
        // The language file could not be written: the switch stops and the
        // window stays in its language.
        showFileError(FileError{LanguageFile(), error});
        return;
    }
    retranslateAllWindows();
    for (const std::unique_ptr<BoardFeature> &feature : m_features)
        feature->setLanguageTexts();
    // The label shows the puzzle's title: a loaded or saved puzzle's
    // comment, or the comment that Title gave an unsaved puzzle; without one
    // it reads "New puzzle" in the new language.
    const QString &comment = m_document.comment();
    if (m_document.dataLoaded() || !comment.isEmpty())
        setFileLabel(comment);
    else
        setNewPuzzleLabel();
    // The status bar keeps its text as the solver's message and numbers and
    // translates it when it paints: whatever it shows (a result, a progress
    // or an error text, or nothing) is shown again in the new language.
    m_statusPanel->update();
}

void TSuForm::itmEnuClick()
{
    switchLanguage("en");
}

void TSuForm::itmGerClick()
{
    switchLanguage("de");
}
