#pragma once

#include "rotator/RotatorLink.h"
#include "rotator/TCommX_Ex.h"

namespace azelin {

// The GS-232 command language on the serial line of /Options/Com.
class SerialLink final : public RotatorLink, public TableLink {
public:
    explicit SerialLink(RotatorFailureHandler onFailure);

    bool open(const RotatorSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    void greet(int rotateSpeed) override;
    void farewell() override;
    bool goTo(plan::Direction rotator) override;
    void stop() override;
    void manual(ManualMove move) override;
    PositionReading readPosition() override;
    std::optional<rotctld::Limits> limits() const override { return std::nullopt; }
    TableLink* timedTable() override { return this; }

    std::optional<gs232::TableState> tableState() override;
    bool loadTable(int stepSeconds, const std::vector<plan::Direction>& pairs,
                   const std::function<bool()>& abandoned) override;
    std::optional<gs232::TableState> greetAroundTable(int rotateSpeed) override;
    void startTable() override;
    void clearTable() override;

private:
    // Sends a command and takes its answer (a CR, or "?>" and a CR).
    QString command(const QString& text);

    TCommX_Ex CommX_Ex;
};

} // namespace azelin
