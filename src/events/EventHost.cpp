#include "events/EventHost.h"

#include "data/archive/SaveFilePair.h"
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
    const std::shared_ptr<RootHolder> read = FilesOf(record).Load<RootHolder>();
    if (read == nullptr || read->root == nullptr) {
        return false;
    }
    record.InitWithCoder(VTDecoder(read->root.get()));
    return true;
}

}  // namespace lb::events
