#pragma once

#include "app/TMain.h"
#include "app/TSpeedButton.h"
#include "tests/support/StationRig.h"
#include "tracking/TrackingLoop.h"

#include <QLabel>
#include <QTest>

#include <memory>

namespace azelin::test {

// The main window on the station.
class TrackingRig : public StationRig {
protected:
    ~TrackingRig() override { window.reset(); }

    // Creates, shows and activates the window, which starts the loop, and waits for
    // the start to succeed or fail: the loop runs once the rotator's thread has
    // answered its open.
    void openWindow()
    {
        window = std::make_unique<TMain>(settingsFile(), messages, nullptr);
        bool told = false;
        const QMetaObject::Connection started
            = QObject::connect(window->Loop, &TrackingLoop::loopStarted, window.get(), [&told] { told = true; });
        const QMetaObject::Connection failed
            = QObject::connect(window->Loop, &TrackingLoop::startFailed, window.get(), [&told] { told = true; });
        window->show();
        window->activateWindow();
        const bool active = QTest::qWaitForWindowActive(window.get());
        waitFor([&told] { return told; }, 10000);
        QObject::disconnect(started);
        QObject::disconnect(failed);
        ASSERT_TRUE(active);
    }

    bool tracking() const { return window->Loop->Tracking(); }

    std::unique_ptr<TMain> window;
};

} // namespace azelin::test
