#include "app/Translation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace azelin {

bool englishTexts(InterfaceLanguage chosen, const QLocale& system)
{
    switch (chosen) {
    case InterfaceLanguage::Japanese:
        return false;
    case InterfaceLanguage::English:
        return true;
    case InterfaceLanguage::System:
        break;
    }
    return system.language() != QLocale::Japanese;
}

QTranslator* installTranslation(QCoreApplication& application, InterfaceLanguage chosen, const QLocale& system)
{
    if (!englishTexts(chosen, system))
        return nullptr;
    auto* english = new QTranslator(&application);
    if (!english->load(QStringLiteral(":/i18n/azelin_en.qm")) || !QCoreApplication::installTranslator(english)) {
        delete english;
        return nullptr;
    }
    return english;
}

} // namespace azelin
