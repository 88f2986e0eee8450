#pragma once
// The consent form for personalised ads, as the host provides it: whether it applies, the stored answer, the
// form and the privacy-options form. The client stores the answer, for each ad partner; the game stores none.
// Answers may come from any thread.

#include <cstdint>
#include <functional>
#include <string>

namespace lb {

enum class ConsentAnswer : int { Unanswered = 0, Accepted = 1, Rejected = 2 };

// Whether consent must be asked here: Applies, NotApplicable (no form in this region or build), or Failed (the
// client could not tell).
enum class ConsentSupport : int { Applies = 0, NotApplicable = 1, Failed = 2 };

struct ConsentListener {
    std::function<void()> completed;           // the question is settled (answered, or needs no answer)
    std::function<void()> formDidCache;        // the form is loaded and may be shown
    std::function<void()> updateFormDidCache;  // a form to change an earlier answer is loaded
};

class ConsentClient {
  public:
    virtual ~ConsentClient() = default;

    virtual ConsentSupport Support() const = 0;
    virtual void SetListener(ConsentListener listener) = 0;
    // Settles the question: completes at once when answered, else loads the form.
    virtual void Prepare() = 0;
    virtual ConsentAnswer Answer() const = 0;
    // The stored answer for one ad partner, by the partner's number; Unanswered for a partner never asked about.
    virtual ConsentAnswer PartnerAnswer(int32_t partner) const = 0;
    virtual bool IsFormReady() const = 0;
    virtual bool IsUpdateFormReady() const = 0;
    virtual bool IsOptionsRequired() const = 0;
    // Shows the form; false when it could not be shown (then no callback comes). dismissed() after the answer.
    virtual bool ShowForm(std::function<void()> showFailed, std::function<void()> dismissed) = 0;
    // Shows the privacy options, where an earlier answer is changed.
    virtual void ShowOptionsForm(std::function<void()> showFailed, std::function<void()> dismissed) = 0;
    // The stored answer as the partners' consent text; empty before an answer.
    virtual std::string ConsentString() const = 0;
};

}  // namespace lb
