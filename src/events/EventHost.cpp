#include "events/EventHost.h"

#include "data/archive/SaveFilePair.h"
#include "engine/core/Diagnostics.h"
#include "framework/random/VTRandom.h"
#include "framework/time/VTDate.h"
#include "framework/time/VTDateOnline.h"
#include "platform/Platform.h"

namespace lb::events {

double AppEventClock::Now() const {
    return VTDate::Timestamp();
}

double AppEventClock::LocalOffset(double) const {
    return Platform::Instance().GetClock().LocalOffsetSeconds();
}

bool AppEventClock::HasServerTime() const {
    return VTDateOnline::IsUpdated();
}

double AppEventClock::ServerNow() const {
    return VTDateOnline::ServerDate();
}

int AppEventRandom::IntBetween(int a, int b) {
    return VTRandom::RandomIntBetween(a, b);
}

float AppEventRandom::Unit() {
    return VTRandom::Random0_1();
}

namespace {

// Keeps the parsed root of a file so that a record without a default constructor can read it.
class RootHolder final : public IVTCoding {
  public:
    void EncodeWithCoder(VTEncoder&) const override {}
    void InitWithCoder(const VTDecoder& decoder) override {
        if (decoder.Node() != nullptr) {
            root = std::make_unique<JsonData>(*decoder.Node());
        }
    }
    JsonDataPtr root;
};

// The record read from a parsed file; false when a value does not fit it (a number out of its range), which makes
// the file as unreadable as a damaged one: it is set aside and the backup read, and nothing is copied over that.
bool Decode(EventRecord& record, const JsonData& root, const std::string& file) {
    try {
        record.InitWithCoder(VTDecoder(&root));
        return true;
    } catch (const JsonError& error) {
        Diagnostics::Log(LogLevel::Warning, "the save file " + file + " cannot be read: " + error.what());
        return false;
    }
}

}  // namespace

EventRecordFiles::EventRecordFiles() = default;
EventRecordFiles::~EventRecordFiles() = default;

SaveFilePair& EventRecordFiles::FilesOf(const EventRecord& record) const {
    auto& files = _files[record.FileName()];
    if (!files) {
        const BackupPolicy policy = record.BackupFileName().empty()  ? BackupPolicy::None
                                    : record.RefreshesBackupOnLoad() ? BackupPolicy::CopyOnLoad
                                                                     : BackupPolicy::CopyOnSave;
        files = std::make_unique<SaveFilePair>(record.FileName(), record.BackupFileName(), policy);
    }
    return *files;
}

bool EventRecordFiles::Exists(const EventRecord& record) const {
    return FilesOf(record).MainExists();
}

bool EventRecordFiles::Write(const EventRecord& record) {
    return FilesOf(record).Save(record);
}

bool EventRecordFiles::Load(EventRecord& record) {
    record.SetSink(this);
    SaveFilePair& files = FilesOf(record);
    bool decoded = false;
    const bool read = files.LoadWith([&](const std::string& path) {
        std::shared_ptr<RootHolder> file;
        const ArchiveReadStatus status = VTKeyedArchiver::ReadObjectFromFile(path, files.Key(), file);
        if (status != ArchiveReadStatus::Read || file == nullptr || file->root == nullptr) {
            return status == ArchiveReadStatus::Missing ? status : ArchiveReadStatus::Unreadable;
        }
        decoded = true;
        return Decode(record, *file->root, path) ? ArchiveReadStatus::Read : ArchiveReadStatus::Unreadable;
    });
    if (!read && decoded) {
        // Neither file fitted: the record reads an empty one, so that it holds its fresh values (or those it read
        // before the value that did not fit) and checks them as after any read.
        if (JsonDataPtr empty; JsonData::Parse("{}", empty) && empty != nullptr) {
            (void)Decode(record, *empty, record.FileName());
        }
    }
    return read;
}

}  // namespace lb::events
