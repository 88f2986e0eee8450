#include "events/EventRewards.h"
#include "events/quest/QuestRoundProgress.h"
#include "events/quest/TreasureQuestData.h"

namespace lb::events {

void QuestRoundProgress::EncodeWithCoder(VTEncoder& encoder) const {
    if (_finalOtherPlayers != 0) {
        encoder.EncodeIntForKey(_finalOtherPlayers, "1");
    }
    if (_initFinalOtherPlayers != 0) {
        encoder.EncodeIntForKey(_initFinalOtherPlayers, "2");
    }
    encoder.EncodeStringForKey(IntListText(_failPlayersWithLevels, '#'), "3");
    if (_playOnUsedCoins != 0) {
        encoder.EncodeIntForKey(_playOnUsedCoins, "4");
    }
    if (_playOnUsedCoinsWithExtraRewards != 0) {
        encoder.EncodeIntForKey(_playOnUsedCoinsWithExtraRewards, "5");
    }
    if (_playOnPaidTimes != 0) {
        encoder.EncodeIntForKey(_playOnPaidTimes, "6");
    }
    if (_playOnPaidTimesWithExtraRewards != 0) {
        encoder.EncodeIntForKey(_playOnPaidTimesWithExtraRewards, "7");
    }
    if (_playOnPaidUSD != 0) {
        encoder.EncodeFloatForKey(_playOnPaidUSD, "8");
    }
}

void QuestRoundProgress::InitWithCoder(const VTDecoder& decoder) {
    _finalOtherPlayers = decoder.DecodeIntForKey("1", _finalOtherPlayers);
    _initFinalOtherPlayers = decoder.DecodeIntForKey("2", _initFinalOtherPlayers);
    _failPlayersWithLevels = ParseIntList(decoder.DecodeStringForKey("3", {}), '#');
    // A short or long saved list is padded or cut to the seven stages; missing stages have no fallers.
    if (!_failPlayersWithLevels.empty()) {
        _failPlayersWithLevels.resize(TreasureQuestCfg::kTotalLevelNum, 0);
    }
    _playOnUsedCoins = decoder.DecodeIntForKey("4", _playOnUsedCoins);
    _playOnUsedCoinsWithExtraRewards = decoder.DecodeIntForKey("5", _playOnUsedCoinsWithExtraRewards);
    _playOnPaidTimes = decoder.DecodeIntForKey("6", _playOnPaidTimes);
    _playOnPaidTimesWithExtraRewards = decoder.DecodeIntForKey("7", _playOnPaidTimesWithExtraRewards);
    _playOnPaidUSD = decoder.DecodeFloatForKey("8", _playOnPaidUSD);
}

void TreasureQuestAvatarData::EncodeWithCoder(VTEncoder& encoder) const {
    if (AvatarID != 0) {
        encoder.EncodeIntForKey(AvatarID, "1");
    }
    if (FrameID != 0) {
        encoder.EncodeIntForKey(FrameID, "2");
    }
    if (IsChallengeFail) {
        encoder.EncodeBoolForKey(true, "3");
    }
    if (IsYou) {
        encoder.EncodeBoolForKey(true, "4");
    }
}

void TreasureQuestAvatarData::InitWithCoder(const VTDecoder& decoder) {
    AvatarID = decoder.DecodeIntForKey("1", AvatarID);
    FrameID = decoder.DecodeIntForKey("2", FrameID);
    IsChallengeFail = decoder.DecodeBoolForKey("3", IsChallengeFail);
    IsYou = decoder.DecodeBoolForKey("4", IsYou);
}

void TreasureQuestRound::EncodeWithCoder(VTEncoder& encoder) const {
    encoder.EncodeIntForKey(_beginUserLevel, "1");
    encoder.EncodeDoubleForKey(_beginDate, "2");
    encoder.EncodeBoolForKey(_isLevelPlaying, "3");
    encoder.EncodeBoolForKey(_isLevelFailed, "4");
    encoder.EncodeIntForKey(_levelPassed, "5");
    if (_progress) {
        encoder.EncodeObjectForKey(*_progress, "6");
    }
    encoder.EncodeBoolForKey(_isClaimedRewards, "7");
    EncodeRecordList(encoder, _pool, "8");
    encoder.EncodeIntForKey(_currentAvatarLevel, "9");
    EncodeRecordList(encoder, _shown, "10");
    encoder.EncodeBoolForKey(_isSyned, "11");
}

void TreasureQuestRound::InitWithCoder(const VTDecoder& decoder) {
    _beginUserLevel = decoder.DecodeIntForKey("1", _beginUserLevel);
    _beginDate = decoder.DecodeDoubleForKey("2", _beginDate);
    _isLevelPlaying = decoder.DecodeBoolForKey("3", _isLevelPlaying);
    _isLevelFailed = decoder.DecodeBoolForKey("4", _isLevelFailed);
    _levelPassed = decoder.DecodeIntForKey("5", _levelPassed);
    if (auto progress = decoder.GetDecoderForKey("6")) {
        QuestRoundProgress read;
        read.InitWithCoder(*progress);
        _progress = std::move(read);
    }
    _isClaimedRewards = decoder.DecodeBoolForKey("7", _isClaimedRewards);
    if (auto pool = DecodeRecordList<TreasureQuestAvatarData>(decoder, "8")) {
        _pool = std::move(*pool);
    }
    _currentAvatarLevel = decoder.DecodeIntForKey("9", _currentAvatarLevel);
    if (auto shown = DecodeRecordList<TreasureQuestAvatarData>(decoder, "10")) {
        _shown = std::move(*shown);
    }
    _isSyned = decoder.DecodeBoolForKey("11", _isSyned);
}

void TreasureQuestData::EncodeWithCoder(VTEncoder& encoder) const {
    if (_questRound) {
        encoder.EncodeObjectForKey(*_questRound, "1");
    }
    if (_isOpen) {
        encoder.EncodeBoolForKey(true, "0");
    }
    if (_beginDate > 0) {
        encoder.EncodeDoubleForKey(_beginDate, "2");
    }
    if (_endDate > 0) {
        encoder.EncodeDoubleForKey(_endDate, "22");
    }
    if (_coolBeginDate > 0) {
        encoder.EncodeDoubleForKey(_coolBeginDate, "3");
    }
    if (_lastAutoPopupDate > 0) {
        encoder.EncodeDoubleForKey(_lastAutoPopupDate, "4");
    }
    if (_winNum != 0) {
        encoder.EncodeIntForKey(_winNum, "5");
    }
    if (_isGuided) {
        encoder.EncodeBoolForKey(true, "6");
    }
    if (_displayNumToClose > 0) {
        encoder.EncodeIntForKey(_displayNumToClose, "7");
    }
}

void TreasureQuestData::InitWithCoder(const VTDecoder& decoder) {
    _questRound.reset();
    if (auto round = decoder.GetDecoderForKey("1")) {
        TreasureQuestRound read;
        read.InitWithCoder(*round);
        _questRound = std::move(read);
    }
    _isOpen = decoder.DecodeBoolForKey("0", _isOpen);
    _beginDate = decoder.DecodeDoubleForKey("2", _beginDate);
    _endDate = decoder.DecodeDoubleForKey("22", _endDate);
    _coolBeginDate = decoder.DecodeDoubleForKey("3", _coolBeginDate);
    _lastAutoPopupDate = decoder.DecodeDoubleForKey("4", _lastAutoPopupDate);
    _winNum = decoder.DecodeIntForKey("5", _winNum);
    _isGuided = decoder.DecodeBoolForKey("6", _isGuided);
    _displayNumToClose = decoder.DecodeIntForKey("7", _displayNumToClose);
}

}  // namespace lb::events
