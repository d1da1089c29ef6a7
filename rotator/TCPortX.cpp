#include "rotator/TCPortX.h"

#include "rotator/ControllerKind.h"
#include "rotator/EComPort.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <algorithm>
#include <array>
#include <cmath>

namespace azelin {

namespace {

constexpr std::array parityModes{QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                 QSerialPort::MarkParity, QSerialPort::SpaceParity};
constexpr std::array stopBitModes{QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};

} // namespace

TCPortX::TCPortX()
{
    const ControllerKind& gs232 = controllerKind(LinkKind::Serial);
    FTimeouts = {gs232.readIntervalMs, gs232.readPerCharMs, gs232.readTotalMs, gs232.writePerCharMs, gs232.writeTotalMs};
}

TCPortX::~TCPortX()
{
    Close();
}

void TCPortX::SetPort(const QString& name)
{
    FPort = name;
    FComPort.setPortName(name);
}

void TCPortX::SetBaudRate(const QString& value) { FBaudRate = port_text::baudRates.indexOf(value); }
void TCPortX::SetDataBits(const QString& value) { FDataBits = port_text::dataBits.indexOf(value); }
void TCPortX::SetParity(const QString& value) { FParity = port_text::parities.indexOf(value); }
void TCPortX::SetStopBits(const QString& value) { FStopBits = port_text::stopBits.indexOf(value); }

QString TCPortX::FlowControl() const
{
    return port_text::flowControls.text(port_text::flowControlIndexOf(FFlowFlags));
}

void TCPortX::SetFlowControl(const QString& value)
{
    FFlowFlags = port_text::flowFlagsFor(port_text::flowControls.indexOf(value), FFlowFlags);
}

qint32 TCPortX::ActualBaudRate() const
{
    if (FBaudRate == port_text::customBaudIndex)
        return port_text::customBaudRate;
    return BaudRate().toInt();
}

double TCPortX::msPerCharacter() const
{
    constexpr std::array stopBitsOf{1.0, 1.5, 2.0};
    const double bits = 1 + (5 + FDataBits) + (FParity == 0 ? 0 : 1) + stopBitsOf[std::size_t(FStopBits)];
    return bits * 1000 / std::max(ActualBaudRate(), 1);
}

void TCPortX::applySettings()
{
    FComPort.setBaudRate(ActualBaudRate());
    FComPort.setDataBits(static_cast<QSerialPort::DataBits>(QSerialPort::Data5 + FDataBits));
    FComPort.setParity(parityModes[FParity]);
    FComPort.setStopBits(stopBitModes[FStopBits]);
    setWriteBound(FComPort, FTimeouts.WriteTotalConstant, FTimeouts.WriteTotalMultiplier);
    // The port offers the two standard pairings; any other mix of switches runs without.
    if (FFlowFlags.rtsHandshake && FFlowFlags.outCtsFlow)
        FComPort.setFlowControl(QSerialPort::HardwareControl);
    else if (FFlowFlags.xonXoffIn && FFlowFlags.xonXoffOut)
        FComPort.setFlowControl(QSerialPort::SoftwareControl);
    else
        FComPort.setFlowControl(QSerialPort::NoFlowControl);
}

void TCPortX::Open()
{
    if (FComPort.isOpen())
        return;
    applySettings();
    if (!FComPort.open(QIODevice::ReadWrite))
        fail(QCoreApplication::translate("azelin::CoreMessages", "cannot open"));
    // DTR and RTS stay inactive unless the handshake drives RTS. A device without
    // modem lines (a pseudo-terminal) refuses this, which is no failure of the line.
    FComPort.setDataTerminalReady(false);
    if (!FFlowFlags.rtsHandshake)
        FComPort.setRequestToSend(false);
    FComPort.clearError();
}

void TCPortX::Close()
{
    if (FComPort.isOpen())
        FComPort.close();
}

void TCPortX::Clear()
{
    requireOpen(QT_TRANSLATE_NOOP("azelin::CoreMessages", "clear"));
    // Output is never purged: SendStr returns once its bytes are handed to the line, and
    // throwing them away here would cut off a command the caller counts as sent (the
    // carriage return that opening sends right before clearing, for one).
    if (!FComPort.clear(QSerialPort::Input))
        fail(QCoreApplication::translate("azelin::CoreMessages", "cannot clear"));
}

QString TCPortX::RecvStr(int Len, const std::function<bool(const QString&)>& complete, const std::function<bool()>& abandoned)
{
    // How often a read that may be abandoned looks whether it is.
    constexpr qint64 abandonCheckMs = 20;
    requireOpen(QT_TRANSLATE_NOOP("azelin::CoreMessages", "read"));
    QByteArray received;
    const qint64 stillOnTheLineMs = std::max<qint64>(FLineCarriedAtMs - QDeadlineTimer::current().deadline(), 0);
    const QDeadlineTimer total(stillOnTheLineMs + FTimeouts.ReadTotalConstant + FTimeouts.ReadTotalMultiplier * qint64(std::max(Len, 0)));
    QDeadlineTimer gap;
    while (received.size() < Len) {
        const QByteArray chunk = FComPort.read(Len - received.size());
        if (!chunk.isEmpty()) {
            received += chunk;
            if (complete && complete(QString::fromLatin1(received)))
                break;
            gap.setRemainingTime(FTimeouts.ReadInterval);
            continue;
        }
        qint64 wait = total.remainingTime();
        if (!received.isEmpty())
            wait = std::min(wait, gap.remainingTime());
        if (wait <= 0 || (abandoned && abandoned()))
            break;
        const bool sliced = abandoned && wait > abandonCheckMs;
        if (!waitForData(int(sliced ? abandonCheckMs : wait)) && !sliced)
            break;
    }
    if (FComPort.bytesAvailable() > 0)
        FComPort.readAll();
    return QString::fromLatin1(received);
}

void TCPortX::SendStr(const QString& str)
{
    requireOpen(QT_TRANSLATE_NOOP("azelin::CoreMessages", "write"));
    // Characters beyond one byte go out as '?', never as a stray control byte.
    const QByteArray bytes = str.toLatin1();
    if (bytes.isEmpty())
        return;
    // Whatever came in since the last read was not asked for by what we send now.
    dropUnasked();
    write(bytes);
}

// A long line (a timed table takes seconds at 9600 baud) goes out a few characters
// at a time, so that a stop need not wait for the whole of it.
bool TCPortX::SendStr(const QString& str, const std::function<bool()>& abandoned)
{
    requireOpen(QT_TRANSLATE_NOOP("azelin::CoreMessages", "write"));
    constexpr qsizetype piece = 32;
    const QByteArray bytes = str.toLatin1();
    dropUnasked();
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        if (at > 0 && abandoned()) {
            EndLine();
            return false;
        }
        write(bytes.mid(at, piece));
    }
    return true;
}

// What the line has not carried yet is thrown away, and a CR ends what it has: the
// controller answers the partial line with "?>" and takes the next command whole.
void TCPortX::EndLine()
{
    requireOpen(QT_TRANSLATE_NOOP("azelin::CoreMessages", "write"));
    if (!FComPort.clear(QSerialPort::Output))
        fail(QCoreApplication::translate("azelin::CoreMessages", "cannot clear"));
    FLineCarriedAtMs = 0;
    write(QByteArray(1, '\r'));
}

void TCPortX::write(const QByteArray& bytes)
{
    if (FComPort.write(bytes) != bytes.size())
        fail(QCoreApplication::translate("azelin::CoreMessages", "cannot write"));
    const qint64 nowMs = QDeadlineTimer::current().deadline();
    FLineCarriedAtMs = std::max(FLineCarriedAtMs, nowMs) + qint64(std::ceil(double(bytes.size()) * msPerCharacter()));
    const QDeadlineTimer deadline(FTimeouts.WriteTotalConstant + FTimeouts.WriteTotalMultiplier * qint64(bytes.size()));
    while (FComPort.bytesToWrite() > 0) {
        if (FComPort.waitForBytesWritten(int(std::max<qint64>(deadline.remainingTime(), 0))))
            continue;
        if (FComPort.bytesToWrite() == 0)
            break;
        if (FComPort.error() == QSerialPort::TimeoutError || FComPort.error() == QSerialPort::NoError)
            throw EComPort(QCoreApplication::translate("azelin::CoreMessages", "%1: write time-out").arg(Port()));
        fail(QCoreApplication::translate("azelin::CoreMessages", "cannot write"));
    }
}

void TCPortX::dropUnasked()
{
    waitForData(0);
    FComPort.readAll();
}

bool TCPortX::waitForData(int milliseconds)
{
    if (FComPort.waitForReadyRead(milliseconds))
        return true;
    const QSerialPort::SerialPortError error = FComPort.error();
    if (error != QSerialPort::NoError && error != QSerialPort::TimeoutError)
        fail(QCoreApplication::translate("azelin::CoreMessages", "cannot read"));
    FComPort.clearError();
    return false;
}

void TCPortX::requireOpen(const char* operation) const
{
    if (!FComPort.isOpen())
        throw EComPort(QCoreApplication::translate("azelin::CoreMessages", "%1: cannot %2, the port is not open").arg(Port(), QCoreApplication::translate("azelin::CoreMessages", operation)));
}

void TCPortX::fail(const QString& what)
{
    const QString reason = FComPort.errorString();
    FComPort.clearError();
    throw EComPort(QStringLiteral("%1: %2 (%3)").arg(Port(), what, reason));
}

} // namespace azelin
