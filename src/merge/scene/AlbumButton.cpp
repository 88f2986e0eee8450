/*
 * Keeps two views of the album's progress: the record in AlbumData, and the local _rank,
 * _collectCash and _tempRank that follow it as cash lands. UpdateProgress either draws the record
 * at once or adds a landed amount to the local counts, carries it over rank borders and starts
 * CheckProgressAnimation. That method moves the bar one rank per tween, and the completion
 * callback calls it again until _tempRank equals _rank and the bar stands at its target. Init must
 * run first, since it finds the parts and loads the starting counts.
 */
#include "merge/scene/AlbumButton.h"

#include <algorithm>
#include <set>

#include "data/DataManager.h"
#include "data/user/UserData.h"
#include "engine/scene/OpacityGroup.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteImage.h"
#include "framework/animation/AnimationExtensions.h"
#include "merge/core/save/AlbumData.h"
#include "merge/core/save/MergeData.h"
#include "puzzle/level/hud/LevelUi.h"

namespace lb::merge {

void AlbumButton::FindParts() {
    Object& self = GetObject();
    _albumIcon = Handle<VTImage>(level_ui::Find<VTImage>(self, "AlbumIcon"));
    _progress = Handle<VTImage>(level_ui::Find<VTImage>(self, "Progress/Fill"));
    _displayIcon = Handle<VTImage>(level_ui::Find<VTImage>(self, "Badge"));
    _displayCount = Handle<VTText>(level_ui::Find<VTText>(self, "Badge/Count"));
    _claimButton = self.Find("ClaimMark");
}

void AlbumButton::Init() {
    auto user = DataManager::CurrentUser();
    Init(user ? user->MergeData() : nullptr);
}

void AlbumButton::Init(std::shared_ptr<MergeData> merge) {
    FindParts();
    _merge = std::move(merge);
    // The old bar tween is killed and _isChecking cleared before the counts are reloaded. With the
    // flag left set, later animated updates would only add to the counts and start no tween.
    _fillTween.Kill();
    _isChecking = false;
    AlbumData* album = Album();
    if (!album) {
        return;
    }
    _collectCash = album->CurrentCollect();
    _rank = album->CurrentRank();
    _tempRank = _rank;
    // The set counts a repeated rank once: at rank 5 with claimed ranks 1, 2 and 2, its size is 2
    // and three rewards are left.
    std::set<int32_t> claimed;
    if (const std::vector<int32_t>* ranks = album->ClaimedRanks()) {
        claimed.insert(ranks->begin(), ranks->end());
    }
    _rewardsCount = std::max(0, album->CurrentRank() - static_cast<int32_t>(claimed.size()));
    UpdateProgress(0, false);
}

AlbumData* AlbumButton::Album() const {
    return _merge ? &_merge->GetAlbumData() : nullptr;
}

// Gives the cash needed to fill the given rank. Ranks outside 1 to MaxRank, or a missing album,
// give 0, so callers that divide by the result raise it to at least 1.
int32_t AlbumButton::RankCount(int32_t rank) const {
    AlbumData* album = Album();
    return album && rank >= 1 && rank <= album->MaxRank() ? album->GetCollectNum(rank) : 0;
}

float AlbumButton::Fill() const {
    return _progress ? _progress->Image().FillAmount() : 0.0f;
}

void AlbumButton::SetFill(float fill) {
    if (_progress) {
        _progress->Image().SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    }
}

bool AlbumButton::IsBadgeShown() const {
    return _displayIcon && _displayIcon->GetObject().ActiveSelf();
}

bool AlbumButton::IsClaimMarkShown() const {
    return _claimButton && _claimButton->ActiveSelf();
}

// Writes the badge from _rewardsCount and hides it below 1. The pop-in plays only when the badge
// was hidden; one already in view just changes its number.
void AlbumButton::ShowBadge(bool popIn) {
    if (!_displayIcon) {
        return;
    }
    if (_rewardsCount < 1) {
        _displayIcon->SetActive(false);
        return;
    }
    if (_displayCount) {
        _displayCount->SetTextString(std::to_string(_rewardsCount));
    }
    if (popIn && !_displayIcon->GetObject().ActiveSelf()) {
        _displayIcon->SetActive(true);
        AnimationExtensions::ShowAction(*_displayIcon);
    } else {
        _displayIcon->SetActive(true);
    }
}

// Passes on the record's rank, not the local _rank, which may still trail it. It is also raised by
// a plain refresh and by a step down, so listeners can't take it as proof of a new rank.
void AlbumButton::RaiseReachNextRank() {
    if (AlbumData* album = Album()) {
        OnReachNextRank.Raise(album->AlbumID(), album->CurrentRank());
    }
}

void AlbumButton::UpdateProgress(int count, bool isAnimated) {
    AlbumData* album = Album();
    if (!album) {
        return;
    }
    if (!isAnimated) {
        // At the top rank there is no next amount to fill, so the bar is drawn full.
        const float fill = album->CurrentRank() >= album->MaxRank()
                               ? 1.0f
                               : std::min(static_cast<float>(album->CurrentCollect()) /
                                              static_cast<float>(std::max(album->NextCollect(), 1)),
                                          1.0f);
        SetFill(fill);
        ShowBadge(false);
        if (album->ShowClaim()) {
            ShowClaimButton();
        } else {
            DismissClaimButton();
        }
        RaiseReachNextRank();
        return;
    }
    _collectCash += count;
    // Carries surplus cash into the next ranks. With 80 collected at rank 2 and rank 3 needing
    // 100, a landing 50 makes 130, which becomes rank 3 with 30 left.
    while (_rank < album->MaxRank() && _collectCash >= RankCount(_rank + 1)) {
        _collectCash -= RankCount(_rank + 1);
        ++_rank;
    }
    // The reverse borrow for negative amounts: 30 at rank 3 minus 50 is -20, and adding rank 3's
    // 100 back gives 80 at rank 2.
    while (_collectCash < 0 && _rank >= 1) {
        _collectCash += RankCount(_rank);
        --_rank;
    }
    // Never ahead of the record: a refresh while icons fly has already counted them.
    if (_rank > album->CurrentRank() || (_rank == album->CurrentRank() && _collectCash > album->CurrentCollect())) {
        _rank = album->CurrentRank();
        _collectCash = album->CurrentCollect();
    }
    // While a tween runs, its completion calls the check again and reads the new counts, so
    // starting a second one here would put two tweens on one bar.
    if (!_isChecking) {
        CheckProgressAnimation();
    }
}

void AlbumButton::AddDisplayCount(int count, float) {
    UpdateProgress(count, true);
}

// Moves the bar to the given fill and then calls done. Without a bar image done runs at once, so
// the rank and badge bookkeeping inside it still happens.
void AlbumButton::TweenFill(float to, float seconds, std::function<void()> done) {
    if (!_progress) {
        done();
        return;
    }
    _isChecking = true;
    Handle<SpriteImage> image = &_progress->Image();
    _fillTween = FillTo(image, to, std::max(seconds, 0.0f)).OnComplete(this, std::move(done));
    if (!_fillTween.IsActive()) {
        // Without a running world the bar simply jumps.
        SetFill(to);
    }
}

void AlbumButton::CheckProgressAnimation() {
    AlbumData* album = Album();
    if (!album) {
        return;
    }
    // Share of the next rank, such as 30 of 120 giving 0.25. The lower bound of 1 prevents a
    // division by zero at the top rank, where RankCount returns 0.
    const float target =
        std::min(static_cast<float>(_collectCash) / static_cast<float>(std::max(RankCount(_rank + 1), 1)), 1.0f);
    const float start = Fill();
    // Ranks to catch up come before the final target: the bar first fills to the end. The time
    // shrinks with the distance left, so from 0.6 it takes 0.2 seconds instead of 0.5.
    if (_tempRank < _rank) {
        TweenFill(1.0f, (1.0f - start) * kBarSeconds, [this] {
            SetFill(0.0f);
            ShowClaimButton();
            ++_tempRank;
            ++_rewardsCount;
            ShowBadge(true);
            // The flag must be cleared before the next check, because that check may start another
            // tween and set it again; clearing it afterwards would hide the running tween.
            _isChecking = false;
            CheckProgressAnimation();
            RaiseReachNextRank();
        });
        return;
    }
    // A step down empties the bar, then sets it full as the end of the rank below, from where the
    // next check lowers it to the target.
    if (_rank < _tempRank) {
        TweenFill(0.0f, start * kBarSeconds, [this] {
            SetFill(1.0f);
            AlbumData* record = Album();
            if (!record || !record->ShowClaim()) {
                DismissClaimButton();
            }
            if (_rewardsCount > 0) {
                --_rewardsCount;
            }
            ShowBadge(false);
            --_tempRank;
            _isChecking = false;
            CheckProgressAnimation();
            RaiseReachNextRank();
        });
        return;
    }
    if (target != start) {
        TweenFill(target, kBarSeconds, [this] {
            _isChecking = false;
            CheckProgressAnimation();
        });
    }
}

void AlbumButton::Animate() {
    if (_shakeSequence.IsActive()) {
        return;
    }
    Handle<Object> self = &GetObject();
    _shakeSequence = Sequence(this).Append(ScaleTo(self, 0.92f, 0.05f)).Append(ScaleTo(self, 1.0f, 0.05f));
}

glm::vec2 AlbumButton::GetTargetPosition() const {
    return _albumIcon ? _albumIcon->GetObject().WorldPosition() + kTargetOffset : glm::vec2{0.0f};
}

// Brings the mark in from zero scale and zero alpha. A mark already in view or on its way in is
// left alone, so repeated calls don't restart the animation.
void AlbumButton::ShowClaimButton() {
    // A mark still fading out counts as gone: a rank reached meanwhile brings it back.
    const bool fading = _dismissClaimSequence.IsActive();
    if (!_claimButton || (_claimButton->ActiveSelf() && !fading) || _showClaimSequence.IsActive()) {
        return;
    }
    _dismissClaimSequence.Kill();
    Handle<Object> mark = _claimButton;
    mark->SetActive(true);
    mark->SetLocalScale2D({0.0f, 0.0f});
    mark->GetOrAdd<OpacityGroup>().SetAlpha(0.0f);
    _showClaimSequence = Sequence(this)
                             .Append(ScaleTo(mark, 1.0f, 0.4f).Ease(Ease::OutBack))
                             .Append(FadeTo(mark, 1.0f, 0.4f).Ease(Ease::OutSine))
                             .Then([this] { _showClaimSequence = TweenRef(); });
}

void AlbumButton::DismissClaimButton() {
    if (!_claimButton || !_claimButton->ActiveSelf() || _dismissClaimSequence.IsActive()) {
        return;
    }
    // Stops a show still in progress, which would otherwise go on changing the mark during its
    // fade-out. The object is switched off only once the fade has ended.
    _showClaimSequence.Kill();
    Handle<Object> mark = _claimButton;
    _dismissClaimSequence = Sequence(this).Append(FadeTo(mark, 0.0f, 0.25f).Ease(Ease::OutSine)).Then([this, mark] {
        if (mark) {
            mark->SetActive(false);
        }
        _dismissClaimSequence = TweenRef();
    });
}

namespace {
// No fields are bound here because FindParts looks up the child parts by path.
const ComponentRegistrar<AlbumButton> kAlbumButton("AlbumButton", [](ComponentFields<AlbumButton>&) {});
}  // namespace

}  // namespace lb::merge
