#pragma once
// The super rainbow streak: in a seven-day window each won level (or a watched video) adds a step; ten steps
// upgrade the rainbow specials of every level until a level with them is lost or left unfinished.

#include <string>

#include "events/EventRecord.h"
#include "events/EventServices.h"

namespace lb::events {

struct EventConfigs;

class SuperRainbowData final : public EventRecord {
  public:
    static constexpr int EventDuration = 604800;
    static constexpr int EventCD = 86400;
    static constexpr int MaxProgressCount = 10;

    SuperRainbowData(const EventContext& context, const EventConfigs& configs);

    void EncodeWithCoder(VTEncoder& encoder) const override;
    void InitWithCoder(const VTDecoder& decoder) override;
    std::string FileName() const override { return "/SuperRainbowData.bin"; }
    std::string BackupFileName() const override { return "/SuperRainbowDataBackup.bin"; }

    void CheckActive();
    bool IsActive();
    void ActiveNewSuperRainbow();
    int GetRemainSeconds();
    bool CanAutoShow() { return _canAutoShow && _progressCount == 0 && IsActive(); }
    void DidAutoShow();
    bool IsSuperRainbowActivated() const { return _progressCount >= MaxProgressCount; }
    void VideoAdCompleted();
    bool IsProgressSyned() const { return _progressCount == _progressCountDisplay; }
    void SynProgress();
    void NeedResetProgress();
    void LevelFail();
    void LevelCompleted();
    bool IsExpired();
    void DidFinished();

    int ProgressCount() const { return _progressCount; }
    int ProgressCountDisplay() const { return _progressCountDisplay; }
    bool IsFinished() const { return _isFinished; }
    double ActiveEndDate() const { return _activeEndDate; }

  private:
    const EventContext& _context;
    bool _isFinished = true;
    int _progressCount = 0;
    int _progressCountDisplay = 0;
    double _activeBeginDate = -1;
    double _activeEndDate = -1;
    bool _canAutoShow = false;
    bool _needResetProgress = false;
};

}  // namespace lb::events
