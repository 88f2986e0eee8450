#pragma once
// The rules that the live events' and offers' configuration files must keep beyond being readable: the shapes
// the records count on (13 stickers in five sets, three race rounds, 50 gift boxes ...) and the dated tables
// covering the seasons the game ships for. Each broken rule is reported with its file.

#include "events/EventConfigs.h"

namespace lb::events {

// Checks the loaded tables and the raw files through the loader; returns the number of problems reported.
int ReportEventContentProblems(const EventConfigs& configs, const EventConfigs::TextLoader& loadText);

}  // namespace lb::events
