#pragma once
// The running game's side of the events' services: its clocks and random source, and the save files through
// which the records are written and read back.

#include <map>
#include <memory>
#include <string>

#include "events/EventRecord.h"
#include "events/EventServices.h"

namespace lb {
class SaveFilePair;
}

namespace lb::events {

// The device clock, its local offset and the online server time, as the framework reads them.
class AppEventClock final : public EventClock {
  public:
    double Now() const override;
    double LocalOffset(double unixSeconds) const override;
    bool HasServerTime() const override;
    double ServerNow() const override;
};

// Draws from the generator the application registered.
class AppEventRandom final : public EventRandom {
  public:
    int IntBetween(int a, int b) override;
    float Unit() override;
};

// Each record's main and backup file, enciphered with the save key. Records whose backup is refreshed on load
// (collect event, magic and treasure challenges) write only their main file.
class EventRecordFiles final : public EventRecordStore {
  public:
    EventRecordFiles();
    ~EventRecordFiles() override;

    bool Exists(const EventRecord& record) const override;
    bool Write(const EventRecord& record) override;
    // Reads the record from its main file, else its backup; false when neither holds one (the record keeps its
    // fresh values). The record is bound to these files either way.
    bool Load(EventRecord& record) override;

  private:
    SaveFilePair& FilesOf(const EventRecord& record) const;
    mutable std::map<std::string, std::unique_ptr<SaveFilePair>> _files;
};

}  // namespace lb::events
