#pragma once
// Base of the events' saved records: a dirty flag that only a good write clears, and the file names under
// which the owner's store keeps the record and its backup.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/coding/VTCoding.h"
#include "data/coding/VTDecoder.h"
#include "data/coding/VTEncoder.h"

namespace lb::events {

class EventRecord;

// Where records are written: the owner binds it to the keyed archiver (temporary file, flush, rename) and the
// backup copy; tests bind it to memory.
class EventRecordSink {
  public:
    virtual ~EventRecordSink() = default;
    virtual bool Exists(const EventRecord& record) const = 0;
    // Writes the record's main file and then refreshes its backup when it has one; false when the main write failed.
    virtual bool Write(const EventRecord& record) = 0;
};

// A sink that can also read a record back: the main file, else its backup.
class EventRecordStore : public EventRecordSink {
  public:
    // Binds the record to this store and reads it; false when no file held it (the record keeps its fresh values).
    virtual bool Load(EventRecord& record) = 0;
};

class EventRecord : public IVTCoding {
  public:
    virtual ~EventRecord() = default;

    // Main and backup file names, relative to the documents directory ("/StickerEventData.bin").
    virtual std::string FileName() const = 0;
    virtual std::string BackupFileName() const { return {}; }
    // Whether the backup is refreshed when the main file is read rather than after each write.
    virtual bool RefreshesBackupOnLoad() const { return false; }

    void SetSink(EventRecordSink* sink) { _sink = sink; }
    // Writes when something changed or the file is missing; stays dirty when the write fails, so the next
    // change or save tries again.
    bool Save();
    virtual bool IsCoderNeed() const { return _isCoderNeed; }

  protected:
    void MarkDirty() { _isCoderNeed = true; }
    void MarkDirtyAndSave() {
        MarkDirty();
        Save();
    }
    // Clears this record's flag and those of the records it holds.
    virtual void ClearDirty() { _isCoderNeed = false; }

  private:
    bool _isCoderNeed = false;
    EventRecordSink* _sink = nullptr;
};

// Sub-records held by value, read from an array member; a missing member gives nothing.
template <class T>
std::optional<std::vector<T>> DecodeRecordList(const VTDecoder& decoder, std::string_view key) {
    const JsonData* node = decoder.Node() == nullptr ? nullptr : decoder.Node()->Find(key);
    const JsonElements* elements = node == nullptr ? nullptr : node->TryGetArray();
    if (elements == nullptr) {
        return std::nullopt;
    }
    std::vector<T> list;
    for (const auto& element : *elements) {
        T item;
        item.InitWithCoder(VTDecoder(element.get()));
        list.push_back(std::move(item));
    }
    return list;
}

// Integers of an array member; a missing member gives an empty list.
std::vector<int> DecodeIntArray(const VTDecoder& decoder, std::string_view key);

template <class T>
void EncodeRecordList(VTEncoder& encoder, const std::vector<T>& list, std::string_view key) {
    std::vector<const IVTCoding*> pointers;
    for (const T& item : list) {
        pointers.push_back(&item);
    }
    encoder.EncodeArrayForKey(pointers, key);
}

}  // namespace lb::events
