#pragma once

#include "app/PassViewState.h"

#include <QColor>
#include <QWidget>

namespace azelin {

// The sky seen from the observer, north up and east right, the horizon as the
// outer ring: the pass's track with a tick each minute, its AOS, highest point and
// LOS with their local times, the Sun and the Moon where they are above the
// horizon, the target now and where the antenna points by the rotator's read-back.
class PassSkyPlot : public QWidget {
    Q_OBJECT
public:
    static inline const QColor trackColour{30, 110, 220};
    static inline const QColor satelliteColour{255, 150, 0};
    static inline const QColor antennaColour{200, 0, 0};
    static inline const QColor sunColour{250, 210, 0};
    static inline const QColor moonColour{150, 150, 170};

    explicit PassSkyPlot(QWidget* parent = nullptr);

    void showState(const PassViewState& state);
    QSize sizeHint() const override { return {220, 220}; }

    // The square the horizon circle is drawn in.
    QRectF plotArea() const;
    // Where a direction (degrees, elevation clamped to the horizon) falls in a plot drawn in `area`.
    static QPointF pointFor(const QRectF& area, double azimuth, double elevation);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawSky(QPainter& painter, const QRectF& area) const;
    void drawTrack(QPainter& painter, const QRectF& area) const;
    void drawMarks(QPainter& painter, const QRectF& area) const;
    void drawBodies(QPainter& painter, const QRectF& area) const;
    void drawLive(QPainter& painter, const QRectF& area) const;

    PassViewState m_state;
};

} // namespace azelin
