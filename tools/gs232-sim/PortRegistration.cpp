#include "tools/gs232-sim/PortRegistration.h"

#include "platform/RegFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace azelin::sim {

PortRegistration::PortRegistration(const QString& hiveFolder, const QString& devicePath)
{
    const QString id = QStringLiteral("gs232-sim-%1").arg(QCoreApplication::applicationPid());
    m_fileName = QDir(hiveFolder).filePath(id + QStringLiteral(".reg"));
    RegFileSection section;
    section.root = RegistryRoot::LocalMachine;
    section.path = QStringLiteral("HARDWARE\\DEVICEMAP\\SERIALCOMM");
    section.values.push_back({QStringLiteral("\\Device\\") + id, RegFileValue::Kind::String, devicePath});
    m_registered = QDir().mkpath(hiveFolder) && writeRegFile(m_fileName, {section});
}

PortRegistration::~PortRegistration()
{
    if (m_registered)
        QFile::remove(m_fileName);
}

} // namespace azelin::sim
