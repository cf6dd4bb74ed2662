#pragma once

#include "Reading.h"

#include <QJsonObject>

// The whole reading as one JSON object, for scripts: every value the report
// shows, under plain names (the README gives the schema).
QJsonObject readingToJson(const Reading& reading);
