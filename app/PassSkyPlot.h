#pragma once

#include "app/PassViewState.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <vector>

namespace azelin {

// The sky seen from the observer, north up and east right, the horizon as the
// outer ring: the station's horizon and keep-out zones, the pass's track with a tick
// each minute (dimmed where the satellite is hidden or in a zone), its AOS, highest
// point and LOS with their local times, the Sun and the Moon where they are above
// the horizon, the target now and where the antenna points by the rotator's
// read-back. No label covers another or a marker where there is room for it.
class PassSkyPlot : public QWidget {
    Q_OBJECT
public:
    static inline const QColor trackColour{30, 110, 220};
    // The track where the satellite is behind the horizon or in a keep-out zone.
    static inline const QColor hiddenTrackColour{110, 120, 145};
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

    struct Label {
        QString text;
        QRectF place;
    };
    // Where the markers stand and the labels go, as the plot draws them now.
    struct Layout {
        std::vector<QRectF> markers;
        std::vector<Label> labels;
    };
    Layout layout() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawSky(QPainter& painter, const QRectF& area) const;
    void drawTrack(QPainter& painter, const QRectF& area) const;
    void drawMarks(QPainter& painter, const QRectF& area) const;
    void drawBodies(QPainter& painter, const QRectF& area) const;
    void drawLive(QPainter& painter, const QRectF& area) const;
    void drawLabels(QPainter& painter) const;
    // The marks of AOS, the highest point and LOS that are drawn, with their labels.
    struct Mark {
        QPointF at;
        QString text;
    };
    std::vector<Mark> marks(const QRectF& area) const;

    PassViewState m_state;
};

} // namespace azelin
