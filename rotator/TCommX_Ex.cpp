#include "rotator/TCommX_Ex.h"

#include "rotator/EComPort.h"

#include <QCoreApplication>

namespace azelin {

TCommX_Ex::TCommX_Ex(RotatorFailureHandler onFailure)
    : FOnFailure(std::move(onFailure))
{
}

TCommX_Ex::~TCommX_Ex() = default;

bool TCommX_Ex::Open(const SerialLineSettings& line)
{
    auto port = std::make_unique<TCPortX>();
    port->SetPort(line.port);
    port->SetBaudRate(line.baudRate);
    port->SetDataBits(line.dataBits);
    port->SetParity(line.parity);
    port->SetStopBits(line.stopBits);
    port->SetFlowControl(line.flowControl);
    try {
        port->Open();
    } catch (const AzelinError&) {
        FOnFailure({RotatorFailure::Kind::PortWillNotOpen, port->Port()});
        return false;
    }
    CPortX = std::move(port);
    return true;
}

void TCommX_Ex::Close()
{
    std::unique_ptr<TCPortX> port = std::move(CPortX);
    if (port)
        port->Close();
}

void TCommX_Ex::Clear()
{
    openPort().Clear();
}

QString TCommX_Ex::Recv(int MaxLen, const std::function<bool(const QString&)>& complete)
{
    return openPort().RecvStr(MaxLen, complete);
}

void TCommX_Ex::Send(const QString& str)
{
    openPort().SendStr(str + QChar(13));
}

TCPortX& TCommX_Ex::openPort()
{
    if (!CPortX)
        throw EComPort(QCoreApplication::translate("azelin::CoreMessages", "the rotator link is not open"));
    return *CPortX;
}

} // namespace azelin
