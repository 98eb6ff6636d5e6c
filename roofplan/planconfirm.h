#pragma once
// What the roof-plan editors ask before they delete a roof with everything on
// it. An editor owns its policy and deletes it when it gets another one.

#include <string>
#include <utility>

namespace Cad::Fusezu {

class IConfirm {
public:
    virtual ~IConfirm() = default;
    // True when the pending deletion may go ahead.
    virtual bool Confirm() const = 0;
};

// Asks its question (a copy, so a later change of the string table does not
// reach an open editor) with Yes and No through the message interface; only
// Yes agrees.
class TConfirmPlan : public IConfirm {
public:
    explicit TConfirmPlan(std::string question) : question_(std::move(question)) {}
    bool Confirm() const override;
    const std::string& Question() const { return question_; }

private:
    std::string question_;
};

// Agrees without asking: the site plan's roof is its outline, not a roof over objects.
class TConfirmSitePlan : public IConfirm {
public:
    bool Confirm() const override { return true; }
};

} // namespace Cad::Fusezu
