#pragma once

#include "tests/support/StationRig.h"
#include "tracking/TrackingLoop.h"

#include <QSignalSpy>

#include <memory>
#include <vector>

// The tracking loop alone on the station, as the window drives it: started, and
// switched on by the test or by itself for a predicted pass.

namespace azelin::test {

class LoopRig : public StationRig {
protected:
    ~LoopRig() override { closeLoop(); }

    void openLoop(bool trackWhenPredicted)
    {
        loop = std::make_unique<TrackingLoop>(settingsFile(), messages);
        QObject::connect(loop.get(), &TrackingLoop::readingTaken, loop.get(),
                         [this](const TickReading& reading) { readings.push_back(reading); });
        QObject::connect(loop.get(), &TrackingLoop::trackingChanged, loop.get(),
                         [this](bool on, TrackingReason why) { changes.push_back({on, why}); });
        bool told = false;
        const QMetaObject::Connection started
            = QObject::connect(loop.get(), &TrackingLoop::loopStarted, loop.get(), [&told] { told = true; });
        const QMetaObject::Connection failed
            = QObject::connect(loop.get(), &TrackingLoop::startFailed, loop.get(), [&told] { told = true; });
        loop->SetTrackWhenPredicted(trackWhenPredicted);
        loop->SetRetryFailedStart(trackWhenPredicted);
        loop->TrackingStart();
        // The start goes on when the rotator's thread has answered its open.
        waitFor([&told] { return told; }, 10000);
        QObject::disconnect(started);
        QObject::disconnect(failed);
    }

    void closeLoop()
    {
        if (!loop)
            return;
        loop->setEnding();
        loop->TrackingStop();
        loop->CloseTrackingObjects();
        loop.reset();
    }

    struct Change {
        bool on;
        TrackingReason why;
    };

    std::unique_ptr<TrackingLoop> loop;
    std::vector<TickReading> readings;
    std::vector<Change> changes;
};

} // namespace azelin::test
