#pragma once

#include <QString>

namespace azelin::sim {

// A symbolic link with a name that outlives the line's device, as udev keeps
// /dev/serial/by-id names for adapters: whoever opens the link reaches whatever line
// is plugged in now, and finds nothing there while none is.
class StableLink {
public:
    explicit StableLink(const QString& linkPath);
    ~StableLink();

    StableLink(const StableLink&) = delete;
    StableLink& operator=(const StableLink&) = delete;

    // Points the link at the device in one step, so that a reader never finds the name
    // half made; false with the reason in error when it cannot.
    bool pointAt(const QString& devicePath, QString& error);
    void remove();

private:
    QString m_linkPath;
    bool m_present = false;
};

} // namespace azelin::sim
