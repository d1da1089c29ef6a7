#include "rotator/PreviewSettingsFile.h"

#include "settings/SettingsAccess.h"

namespace azelin::gs232 {

PreviewSettings readPreviewSettings(const QString& settingsFile)
{
    namespace keys = settings::gs232;
    TXMLIniFile ini(settingsFile);
    PreviewSettings preview;
    preview.mode = gsModeFromOrdinal(settings::read(ini, keys::GsMode));
    preview.offset = settings::read(ini, keys::Offset);
    preview.rotateSpeed = settings::read(ini, keys::RotateSpeed);
    preview.deadBand = settings::read(ini, keys::DeadBand);
    return preview;
}

} // namespace azelin::gs232
