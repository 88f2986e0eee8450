/*
 * Turns the quest, its round, the round's progress and the avatars into keyed values and back,
 * each nested record under its own key and with its own key space. Progress, avatars and quest
 * leave out most zero, false or unset values, while the round writes its plain fields without a
 * test. Readers mostly pass a member's present value as the fallback, so a missing key leaves the
 * member alone. Left-out values therefore come back right only if the object still holds its
 * defaults, and nested records are read into new objects for that reason. Writer and reader must
 * be changed together.
 */
#include "events/EventRewards.h"
#include "events/quest/QuestRoundProgress.h"
#include "events/quest/TreasureQuestData.h"

namespace lb::events {

void QuestRoundProgress::EncodeWithCoder(VTEncoder& encoder) const {
    if (_finalOtherPlayers != 0) {
        encoder.EncodeIntForKey(_finalOtherPlayers, kCoderKeyFinalOtherPlayers);
    }
    if (_initFinalOtherPlayers != 0) {
        encoder.EncodeIntForKey(_initFinalOtherPlayers, kCoderKeyInitFinalOtherPlayers);
    }
    // Written without a test, unlike the numbers around it. The '#' must match the one given to
    // ParseIntList below.
    encoder.EncodeStringForKey(IntListText(_failPlayersWithLevels, '#'), kCoderKeyFailPlayersWithLevels);
    if (_playOnUsedCoins != 0) {
        encoder.EncodeIntForKey(_playOnUsedCoins, kCoderKeyPlayOnUsedCoins);
    }
    if (_playOnUsedCoinsWithExtraRewards != 0) {
        encoder.EncodeIntForKey(_playOnUsedCoinsWithExtraRewards, kCoderKeyPlayOnUsedCoinsWithExtraRewards);
    }
    if (_playOnPaidTimes != 0) {
        encoder.EncodeIntForKey(_playOnPaidTimes, kCoderKeyPlayOnPaidTimes);
    }
    if (_playOnPaidTimesWithExtraRewards != 0) {
        encoder.EncodeIntForKey(_playOnPaidTimesWithExtraRewards, kCoderKeypPlayOnPaidTimesWithExtraRewards);
    }
    if (_playOnPaidUSD != 0) {
        encoder.EncodeFloatForKey(_playOnPaidUSD, kCoderKeyPlayOnPaidUSD);
    }
}

void QuestRoundProgress::InitWithCoder(const VTDecoder& decoder) {
    _finalOtherPlayers = decoder.DecodeIntForKey(kCoderKeyFinalOtherPlayers, _finalOtherPlayers);
    _initFinalOtherPlayers = decoder.DecodeIntForKey(kCoderKeyInitFinalOtherPlayers, _initFinalOtherPlayers);
    // The list has no fallback to its present value: whatever was held before is replaced, even
    // when the key is missing.
    _failPlayersWithLevels = ParseIntList(decoder.DecodeStringForKey(kCoderKeyFailPlayersWithLevels, {}), '#');
    // A short or long saved list is padded or cut to the seven stages; missing stages have no fallers.
    if (!_failPlayersWithLevels.empty()) {
        // Five saved numbers gain two zeros at the end, and nine lose their last two. An empty
        // list stays empty and does not become seven zeros.
        _failPlayersWithLevels.resize(TreasureQuestCfg::kTotalLevelNum, 0);
    }
    _playOnUsedCoins = decoder.DecodeIntForKey(kCoderKeyPlayOnUsedCoins, _playOnUsedCoins);
    _playOnUsedCoinsWithExtraRewards =
        decoder.DecodeIntForKey(kCoderKeyPlayOnUsedCoinsWithExtraRewards, _playOnUsedCoinsWithExtraRewards);
    _playOnPaidTimes = decoder.DecodeIntForKey(kCoderKeyPlayOnPaidTimes, _playOnPaidTimes);
    _playOnPaidTimesWithExtraRewards =
        decoder.DecodeIntForKey(kCoderKeypPlayOnPaidTimesWithExtraRewards, _playOnPaidTimesWithExtraRewards);
    _playOnPaidUSD = decoder.DecodeFloatForKey(kCoderKeyPlayOnPaidUSD, _playOnPaidUSD);
}

// Skipping zero and false relies on the struct's defaults being the same values. If a default
// changes, a skipped value would be read back as the new default.
void TreasureQuestAvatarData::EncodeWithCoder(VTEncoder& encoder) const {
    if (AvatarID != 0) {
        encoder.EncodeIntForKey(AvatarID, CoderKeyAvatarID);
    }
    if (FrameID != 0) {
        encoder.EncodeIntForKey(FrameID, CoderKeyFrameID);
    }
    if (IsChallengeFail) {
        encoder.EncodeBoolForKey(true, CoderKeyIsChallengeFail);
    }
    if (IsYou) {
        encoder.EncodeBoolForKey(true, CoderKeyIsYou);
    }
}

void TreasureQuestAvatarData::InitWithCoder(const VTDecoder& decoder) {
    AvatarID = decoder.DecodeIntForKey(CoderKeyAvatarID, AvatarID);
    FrameID = decoder.DecodeIntForKey(CoderKeyFrameID, FrameID);
    IsChallengeFail = decoder.DecodeBoolForKey(CoderKeyIsChallengeFail, IsChallengeFail);
    IsYou = decoder.DecodeBoolForKey(CoderKeyIsYou, IsYou);
}

void TreasureQuestRound::EncodeWithCoder(VTEncoder& encoder) const {
    encoder.EncodeIntForKey(_beginUserLevel, CoderKeyBeginUserLevel);
    // Written even when it is -1, unlike the quest's own dates.
    encoder.EncodeDoubleForKey(_beginDate, CoderKeyBeginDate);
    encoder.EncodeBoolForKey(_isLevelPlaying, CoderKeyIsLevelPlaying);
    encoder.EncodeBoolForKey(_isLevelFailed, CoderKeyIsLevelFailed);
    encoder.EncodeIntForKey(_levelPassed, CoderKeyLevelPassed);
    // Absent progress is saved by leaving the key out, and the reader then leaves _progress as it
    // was, empty in a new round.
    if (_progress) {
        encoder.EncodeObjectForKey(*_progress, CoderKeyQuestRoundProgress);
    }
    encoder.EncodeBoolForKey(_isClaimedRewards, CoderKeyIsClaimedRewards);
    EncodeRecordList(encoder, _pool, CoderKeyOtherPlayersAvatarPools);
    encoder.EncodeIntForKey(_currentAvatarLevel, CoderKeyCurrentAvatarLevel);
    EncodeRecordList(encoder, _shown, CoderKeyCurrentOtherPlayerAvatars);
    // Must be written when false too. The member defaults to true, so leaving out false would
    // bring an unseen result back as already shown.
    encoder.EncodeBoolForKey(_isSyned, CoderKeyIsSyned);
}

void TreasureQuestRound::InitWithCoder(const VTDecoder& decoder) {
    _beginUserLevel = decoder.DecodeIntForKey(CoderKeyBeginUserLevel, _beginUserLevel);
    _beginDate = decoder.DecodeDoubleForKey(CoderKeyBeginDate, _beginDate);
    _isLevelPlaying = decoder.DecodeBoolForKey(CoderKeyIsLevelPlaying, _isLevelPlaying);
    _isLevelFailed = decoder.DecodeBoolForKey(CoderKeyIsLevelFailed, _isLevelFailed);
    _levelPassed = decoder.DecodeIntForKey(CoderKeyLevelPassed, _levelPassed);
    if (auto progress = decoder.GetDecoderForKey(CoderKeyQuestRoundProgress)) {
        // Read into a new object first, so that keys missing from the save take the defaults and
        // not values of progress held before.
        QuestRoundProgress read;
        read.InitWithCoder(*progress);
        _progress = std::move(read);
    }
    _isClaimedRewards = decoder.DecodeBoolForKey(CoderKeyIsClaimedRewards, _isClaimedRewards);
    // A missing list keeps the present one, while a list that was read replaces it whole, with no
    // merging.
    if (auto pool = DecodeRecordList<TreasureQuestAvatarData>(decoder, CoderKeyOtherPlayersAvatarPools)) {
        _pool = std::move(*pool);
    }
    _currentAvatarLevel = decoder.DecodeIntForKey(CoderKeyCurrentAvatarLevel, _currentAvatarLevel);
    if (auto shown = DecodeRecordList<TreasureQuestAvatarData>(decoder, CoderKeyCurrentOtherPlayerAvatars)) {
        _shown = std::move(*shown);
    }
    _isSyned = decoder.DecodeBoolForKey(CoderKeyIsSyned, _isSyned);
}

void TreasureQuestData::EncodeWithCoder(VTEncoder& encoder) const {
    if (_questRound) {
        encoder.EncodeObjectForKey(*_questRound, CoderKeyQuestRound);
    }
    if (_isOpen) {
        encoder.EncodeBoolForKey(true, CoderKeyIsOpen);
    }
    // Values of 0 and below are left out. A cool date of 0 thus comes back as -1 in a new record,
    // which changes nothing, since the phase tests ask just whether it is above 0.
    if (_beginDate > 0) {
        encoder.EncodeDoubleForKey(_beginDate, CoderKeyBeginDate);
    }
    if (_endDate > 0) {
        encoder.EncodeDoubleForKey(_endDate, CoderKeyEndDate);
    }
    if (_coolBeginDate > 0) {
        encoder.EncodeDoubleForKey(_coolBeginDate, CoderKeyCoolBeginDate);
    }
    if (_lastAutoPopupDate > 0) {
        encoder.EncodeDoubleForKey(_lastAutoPopupDate, CoderKeyLastAutoPopupDate);
    }
    if (_winNum != 0) {
        encoder.EncodeIntForKey(_winNum, CoderKeyWinNum);
    }
    if (_isGuided) {
        encoder.EncodeBoolForKey(true, CoderKeyDidGuide);
    }
    if (_displayNumToClose > 0) {
        encoder.EncodeIntForKey(_displayNumToClose, CoderKeyDisplayNumToClose);
    }
}

void TreasureQuestData::InitWithCoder(const VTDecoder& decoder) {
    // The round is cleared first, so a save without one leaves none behind. The plain fields below
    // have no such reset and keep their value when the key is missing.
    _questRound.reset();
    if (auto round = decoder.GetDecoderForKey(CoderKeyQuestRound)) {
        TreasureQuestRound read;
        read.InitWithCoder(*round);
        // Replaces the optional's content, so pointers taken earlier from QuestRound() must not be
        // used after a load.
        _questRound = std::move(read);
    }
    // A closed quest is saved by leaving the key out. Reading it into a record that is already
    // open would keep it open, so load into one that still holds its defaults.
    _isOpen = decoder.DecodeBoolForKey(CoderKeyIsOpen, _isOpen);
    _beginDate = decoder.DecodeDoubleForKey(CoderKeyBeginDate, _beginDate);
    _endDate = decoder.DecodeDoubleForKey(CoderKeyEndDate, _endDate);
    _coolBeginDate = decoder.DecodeDoubleForKey(CoderKeyCoolBeginDate, _coolBeginDate);
    _lastAutoPopupDate = decoder.DecodeDoubleForKey(CoderKeyLastAutoPopupDate, _lastAutoPopupDate);
    _winNum = decoder.DecodeIntForKey(CoderKeyWinNum, _winNum);
    _isGuided = decoder.DecodeBoolForKey(CoderKeyDidGuide, _isGuided);
    _displayNumToClose = decoder.DecodeIntForKey(CoderKeyDisplayNumToClose, _displayNumToClose);
}

}  // namespace lb::events
