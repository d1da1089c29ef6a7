#pragma once

#include <QByteArray>
#include <QString>

namespace azelin::sim {

// The controller's end of a pseudo-terminal. The simulator keeps a slave descriptor of
// its own open for its whole life: a client that opens and closes the device again and
// again then never leaves the master without a slave, which would end the line with
// EIO and hang-ups.
class PtyLine {
public:
    PtyLine(); // throws std::runtime_error when no pseudo-terminal can be had
    ~PtyLine();

    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    int masterFd() const { return m_master; }
    QString devicePath() const { return m_devicePath; }
    bool isOpen() const { return m_master >= 0; }

    // Everything the client has written so far; never blocks.
    QByteArray readAvailable();
    // At most `maxBytes` of it; never blocks.
    QByteArray read(qsizetype maxBytes);
    // Writes what the line takes now; a client that reads nothing cannot stall us.
    void write(const QByteArray& bytes);
    // Ends the line: the client sees it go as a real controller unplugged.
    void close();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_devicePath;
};

} // namespace azelin::sim
