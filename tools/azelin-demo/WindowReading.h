#pragma once

#include "app/TMain.h"
#include "tools/azelin-demo/PassReport.h"

#include <QLabel>

#include <optional>

namespace azelin::demo {

// The whole degrees a label shows ("123°"); nothing for an empty or other text.
std::optional<int> degrees(const QLabel* label);

// What the window shows after a tick; nothing while any reading is missing.
std::optional<TickSample> sampleOf(const TMain& window, double seconds);

bool trackingOn(const TMain& window);

// Whether the window's summary line shows a predicted pass (not a fault or a
// reconnection).
bool isPrediction(const QString& summary);

} // namespace azelin::demo
