#pragma once

#include <QString>
#include <QStringList>

class PageCanvas;

// A print job's document: a printer queue entry or a PDF file. The layout
// draws on its canvas between begin and end.
class PrintDocument
{
public:
    virtual ~PrintDocument() = default;

    // Starts the document, with its first page, under the title that the
    // print queue shows. On failure returns false and sets error.
    virtual bool begin(const QString &title, QString &error) = 0;
    virtual PageCanvas &canvas() = 0;
    // Finishes the document. On failure returns false and sets error.
    virtual bool end(QString &error) = 0;
    // Closes a document that failed part-way, keeping as little of it as
    // the device allows; a new document can be begun afterwards.
    virtual void abandon() = 0;
};

// The title of a job named after fileName: its name part without extension.
QString printJobTitle(const QString &fileName);

// The three steps of printing puzzle sheets. Each returns false and sets
// error (naming the file and the system's reason) when it fails; after a
// failure of PrintPuzzle the caller abandons the document.
bool BeginPrintJob(PrintDocument &document, const QString &fileName, QString &error);
// Reads the puzzle file and draws it at slot index mod 6, starting a new
// page when its slot is 0 and it is not the first.
bool PrintPuzzle(PrintDocument &document, int index, const QString &fileName, QString &error);
bool EndPrintJob(PrintDocument &document, QString &error);

// The whole job for the files in the order given (at least one): begins
// it, prints every file, and ends it; a file that cannot be read abandons
// the document and returns false with the reason in error.
bool printPuzzleFiles(PrintDocument &document, const QStringList &fileNames, QString &error);
