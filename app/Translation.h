#pragma once

#include "app/CommandLine.h"

#include <QLocale>

class QCoreApplication;
class QTranslator;

namespace azelin {

// The Japanese texts are the program's own; every other language gets English.
bool englishTexts(InterfaceLanguage chosen, const QLocale& system);

// Puts the English translation (built into the program) in front of the source
// texts when englishTexts says so. The translator belongs to the application and
// takes itself out when deleted; nothing when the source texts stay.
QTranslator* installTranslation(QCoreApplication& application, InterfaceLanguage chosen,
    const QLocale& system = QLocale::system());

} // namespace azelin
