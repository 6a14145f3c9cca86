#pragma once

#include <QString>

#include <functional>

// Where the link monitor asks for a file to save to: title and filter in, the chosen name out,
// empty when cancelled. Tests answer it without a dialog.
using MonitorFilePrompt = std::function<QString(const QString& title, const QString& filter)>;
