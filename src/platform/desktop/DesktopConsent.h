#pragma once
// The consent client of the desktop build: the form is a host dialog (accept or decline personalised ads),
// and the answer is kept in a small file of its own, for each ad partner the form names. Either answer lets ads
// start; the privacy options ask again.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "platform/ads/ConsentClient.h"

namespace lb {

class DesktopConsent final : public ConsentClient {
  public:
    using Post = std::function<void(std::function<void()> action, float delaySeconds)>;
    // Shows the question (options: the privacy-options form, where an answer exists); answer(true) accepts.
    // False when it cannot be shown.
    using Ask = std::function<bool(bool options, std::function<void(bool accept)> answer)>;

    static constexpr float kFormLoadSeconds = 0.1f;

    // partners: the numbers of the ad partners the form asks about; the answer is kept for each of them.
    DesktopConsent(FileSystem& files, std::string path, Post post, Ask ask, std::vector<int32_t> partners);

    ConsentSupport Support() const override { return ConsentSupport::Applies; }
    void SetListener(ConsentListener listener) override { _listener = std::move(listener); }
    void Prepare() override;
    ConsentAnswer Answer() const override { return _answer; }
    ConsentAnswer PartnerAnswer(int32_t partner) const override;
    bool IsFormReady() const override { return _formReady; }
    bool IsUpdateFormReady() const override { return _answer != ConsentAnswer::Unanswered; }
    bool IsOptionsRequired() const override { return true; }
    bool ShowForm(std::function<void()> showFailed, std::function<void()> dismissed) override;
    void ShowOptionsForm(std::function<void()> showFailed, std::function<void()> dismissed) override;
    std::string ConsentString() const override;

  private:
    bool AskPlayer(bool options, std::function<void()> dismissed);
    void Load();
    void Store(ConsentAnswer answer);

    FileSystem& _files;
    std::string _path;
    Post _post;
    // Posted work runs only while this lives.
    std::shared_ptr<int> _life = std::make_shared<int>(0);
    Ask _ask;
    ConsentListener _listener;
    std::vector<int32_t> _partners;
    ConsentAnswer _answer = ConsentAnswer::Unanswered;
    std::map<int32_t, ConsentAnswer> _partnerAnswers;
    bool _formReady = false;
    bool _formLoading = false;
    bool _asking = false;
};

}  // namespace lb
