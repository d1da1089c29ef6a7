#pragma once

#include <QString>

namespace azelin::sim {

// Lists the simulator's line among the system's serial ports for as long as the
// object lives: a ".reg" file of its own in the registry hive folder, holding the
// device path as a string value of HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM,
// which is where the Options dialog looks for ports.
class PortRegistration {
public:
    PortRegistration(const QString& hiveFolder, const QString& devicePath);
    ~PortRegistration();

    PortRegistration(const PortRegistration&) = delete;
    PortRegistration& operator=(const PortRegistration&) = delete;

    bool registered() const { return m_registered; }
    QString fileName() const { return m_fileName; }

private:
    QString m_fileName;
    bool m_registered = false;
};

} // namespace azelin::sim
