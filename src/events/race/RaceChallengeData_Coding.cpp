/*
 * Saves and loads the racer, the round and the whole event as nested keyed records: the event
 * writes its round under key 7, and the round writes its racers as a list under key 4. Most fields
 * are left out when they equal a default that the loading side supplies, so the two halves of a
 * pair have to change together. Keys belong to their own record, which is why the same short names
 * recur with different meanings.
 */
#include "events/race/RaceChallengeData.h"
#include "events/race/RaceRound.h"

namespace lb::events {

void RacePlayer::EncodeWithCoder(VTEncoder& encoder) const {
    // Sled is the value left out here, not the None a default-constructed racer starts with, so an
    // unset type is still written.
    if (_raceType != RaceType::Sled) {
        encoder.EncodeIntForKey(static_cast<int>(_raceType), "1");
    }
    if (_roundID != 1) {
        encoder.EncodeIntForKey(_roundID, "2");
    }
    if (_playerType != PlayerType::You) {
        encoder.EncodeIntForKey(static_cast<int>(_playerType), "3");
    }
    if (_raceTrackID != 1) {
        encoder.EncodeIntForKey(_raceTrackID, "4");
    }
    if (_playerType == PlayerType::NPC && _avatarID != 0) {
        encoder.EncodeIntForKey(_avatarID, "5");
    }
    if (_playerType == PlayerType::NPC && _frameID != 0) {
        encoder.EncodeIntForKey(_frameID, "6");
    }
    if (_isFinished) {
        encoder.EncodeBoolForKey(true, "7");
    }
    if (_levels != 0) {
        encoder.EncodeIntForKey(_levels, "8");
    }
    if (_ranking != 1) {
        encoder.EncodeIntForKey(_ranking, "9");
    }
    if (_levelsFailbackAlert != 0) {
        encoder.EncodeIntForKey(_levelsFailbackAlert, "a");
    }
    if (_levelsDisplayAlert != 0) {
        encoder.EncodeIntForKey(_levelsDisplayAlert, "b");
    }
    if (_rankingDisplayAlert != 1) {
        encoder.EncodeIntForKey(_rankingDisplayAlert, "c");
    }
    // The shown copy is compared with the live value, not with a constant. At 4 levels with 2
    // shown, key e holds 2; once both are 4 the key is left out and loading copies the 4 from
    // _levels.
    if (_levelsDisplayItem != _levels) {
        encoder.EncodeIntForKey(_levelsDisplayItem, "e");
    }
    if (_rankingDisplayItem != _ranking) {
        encoder.EncodeIntForKey(_rankingDisplayItem, "f");
    }
    if (_ability != RacePlayerAbility::Normal) {
        encoder.EncodeIntForKey(static_cast<int>(_ability), "10");
    }
    if (_levelEndedTime > 0) {
        encoder.EncodeDoubleForKey(_levelEndedTime, "11");
    }
    if (_missLevelNum != 0) {
        encoder.EncodeIntForKey(_missLevelNum, "12");
    }
}

void RacePlayer::InitWithCoder(const VTDecoder& decoder) {
    _raceType = static_cast<RaceType>(decoder.DecodeIntForKey("1", 1));
    _roundID = decoder.DecodeIntForKey("2", 1);
    // Only 1 makes an opponent. Any other number becomes the player, and IsWellFormed then rejects
    // the round if that racer sits on tracks 2 to 5.
    _playerType = decoder.DecodeIntForKey("3", 0) == 1 ? PlayerType::NPC : PlayerType::You;
    _raceTrackID = decoder.DecodeIntForKey("4", 1);
    _avatarID = decoder.DecodeIntForKey("5", 1);
    _frameID = decoder.DecodeIntForKey("6", 1);
    _isFinished = decoder.DecodeBoolForKey("7", false);
    _levels = decoder.DecodeIntForKey("8", 0);
    _ranking = decoder.DecodeIntForKey("9", 1);
    _levelsFailbackAlert = decoder.DecodeIntForKey("a", 0);
    _levelsDisplayAlert = decoder.DecodeIntForKey("b", 0);
    _rankingDisplayAlert = decoder.DecodeIntForKey("c", 1);
    // Must follow the reads of _levels and _ranking, because their fresh values are the fallbacks
    // here.
    _levelsDisplayItem = decoder.DecodeIntForKey("e", _levels);
    _rankingDisplayItem = decoder.DecodeIntForKey("f", _ranking);
    // The 3 has to match RacePlayerAbility::Normal, the value that saving leaves out.
    _ability = static_cast<RacePlayerAbility>(decoder.DecodeIntForKey("10", 3));
    _levelEndedTime = decoder.DecodeDoubleForKey("11", -1);
    _missLevelNum = decoder.DecodeIntForKey("12", 0);
    _isCoderNeed = false;
}

void RaceRound::EncodeWithCoder(VTEncoder& encoder) const {
    if (_raceType != RaceType::Sled) {
        encoder.EncodeIntForKey(static_cast<int>(_raceType), "1");
    }
    if (_roundID != 1) {
        encoder.EncodeIntForKey(_roundID, "2");
    }
    if (!_racePlayers.empty()) {
        std::vector<const IVTCoding*> players;
        // Collects pointers into the map, which stay valid because the map is not touched before
        // the array is encoded. The map key needs no entry of its own, since it is rebuilt from
        // the racer's saved track.
        for (const auto& [track, player] : _racePlayers) {
            players.push_back(&player);
        }
        encoder.EncodeArrayForKey(players, "4");
    }
}

void RaceRound::InitWithCoder(const VTDecoder& decoder) {
    _raceType = static_cast<RaceType>(decoder.DecodeIntForKey("1", 1));
    _roundID = decoder.DecodeIntForKey("2", 1);
    // Clearing first keeps racers of an earlier round out, as emplace would not overwrite them.
    _racePlayers.clear();
    if (auto players = DecodeRecordList<RacePlayer>(decoder, "4")) {
        for (RacePlayer& player : *players) {
            // A repeated track keeps its first racer; the round's check then finds it malformed.
            _racePlayers.emplace(player.RaceTrackID(), player);
        }
    }
    _isCoderNeed = false;
}

void RaceChallengeData::EncodeWithCoder(VTEncoder& encoder) const {
    if (_joinNum != 0) {
        encoder.EncodeIntForKey(_joinNum, "1");
    }
    if (_openType != RaceType::None) {
        encoder.EncodeIntForKey(static_cast<int>(_openType), "2");
    }
    if (_activeBeginDate > 0) {
        encoder.EncodeDoubleForKey(_activeBeginDate, "3");
    }
    if (_activeEndDate > 0) {
        encoder.EncodeDoubleForKey(_activeEndDate, "4");
    }
    if (_winNum != 0) {
        encoder.EncodeIntForKey(_winNum, "5");
    }
    if (_loseNum != 0) {
        encoder.EncodeIntForKey(_loseNum, "6");
    }
    if (_raceRound != nullptr) {
        encoder.EncodeObjectForKey(*_raceRound, "7");
    }
    if (_staus != RCStaus::None) {
        encoder.EncodeIntForKey(static_cast<int>(_staus), "8");
    }
    if (_canAutoShow) {
        encoder.EncodeBoolForKey(true, "9");
    }
    if (_openLevelID > 0) {
        encoder.EncodeIntForKey(_openLevelID, "10");
    }
}

void RaceChallengeData::InitWithCoder(const VTDecoder& decoder) {
    // A missing key keeps the member's present value, so a newly built record ends up with its
    // declared defaults.
    _joinNum = decoder.DecodeIntForKey("1", _joinNum);
    _openType = static_cast<RaceType>(decoder.DecodeIntForKey("2", static_cast<int>(_openType)));
    _activeBeginDate = decoder.DecodeDoubleForKey("3", _activeBeginDate);
    _activeEndDate = decoder.DecodeDoubleForKey("4", _activeEndDate);
    _winNum = decoder.DecodeIntForKey("5", _winNum);
    _loseNum = decoder.DecodeIntForKey("6", _loseNum);
    // Dropped before the lookup, so a save without key 7 leaves no old round behind.
    _raceRound.reset();
    if (auto round = decoder.GetDecoderForKey("7")) {
        _raceRound = std::make_unique<RaceRound>();
        _raceRound->InitWithCoder(*round);
    }
    // Checked as an int before the cast: 5 becomes Finished, while 6 or -1 becomes None.
    const int status = decoder.DecodeIntForKey("8", static_cast<int>(_staus));
    _staus =
        status >= 0 && status <= static_cast<int>(RCStaus::Finished) ? static_cast<RCStaus>(status) : RCStaus::None;
    _canAutoShow = decoder.DecodeBoolForKey("9", _canAutoShow);
    _openLevelID = decoder.DecodeIntForKey("10", _openLevelID);
    // Runs last because it works on the round read above.
    AfterLoad();
}

}  // namespace lb::events
