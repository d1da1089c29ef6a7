#pragma once

#include "rotator/RotatorFailure.h"
#include "rotator/RotatorSettings.h"
#include "rotator/TCPortX.h"

#include <QString>

#include <memory>

namespace azelin {

// The command link to the rotator controller. Open opens a fresh port with the line
// settings it is given each time, so new settings take effect at the next open; Send
// adds the carriage return that ends a command.
//
// Operations on a closed link, and port errors, are raised as EComPort.
class TCommX_Ex {
public:
    explicit TCommX_Ex(RotatorFailureHandler onFailure);
    ~TCommX_Ex();

    TCommX_Ex(const TCommX_Ex&) = delete;
    TCommX_Ex& operator=(const TCommX_Ex&) = delete;

    // False (after reporting PortWillNotOpen) when the port will not open.
    bool Open(const SerialLineSettings& line);
    void Close();
    void Clear();
    QString Recv(int MaxLen, const std::function<bool(const QString&)>& complete = {});
    void Send(const QString& str);

    bool Opened() const { return CPortX != nullptr; }
    // The open port, for the line settings it runs with.
    const TCPortX* Port() const { return CPortX.get(); }
    TCPortX* Port() { return CPortX.get(); }

private:
    TCPortX& openPort();

    RotatorFailureHandler FOnFailure;
    std::unique_ptr<TCPortX> CPortX;
};

} // namespace azelin
