#include "settings/SettingsFileCheck.h"

#include "platform/AzelinError.h"
#include "settings/TXMLIniFile.h"

namespace azelin {

std::optional<QString> settingsFileFailure(const QString& settingsFile)
{
    try {
        TXMLIniFile probe(settingsFile);
        return std::nullopt;
    } catch (const AzelinError& error) {
        return error.text();
    }
}

} // namespace azelin
