#pragma once

#include <QString>

// Cuts the text before the first separator off the front of line, removing
// the separator too, and returns it. An empty line gives an empty field.
QString CutNextField(QString &line, QChar separator);
