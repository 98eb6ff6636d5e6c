#pragma once
// A length box with a range over an edit control: it shows lengths in the
// current unit of GlobalUnitConverter and keeps the last accepted value in
// metres. Leaving the edit commits (a valid length within the range becomes
// the accepted value, anything else puts the accepted one back) and then calls
// OnExit; typed characters pass the kind's key filter.

#include <QPointer>

#include <functional>

class QObject;
class TLabeledEdit;

template <class TEdit> class TLimitedEdit {
public:
    // Hooks the edit's exit and key presses; the hooks go with the adapter.
    TLimitedEdit(TEdit* edit, double low, double high, std::function<bool(char)> acceptKey);
    virtual ~TLimitedEdit();
    TLimitedEdit(const TLimitedEdit&) = delete;
    TLimitedEdit& operator=(const TLimitedEdit&) = delete;

    TEdit* Edit() const { return edit_; }
    // The current text read as metres (not the accepted value).
    double GetValue() const;
    // Writes the value as text in the current unit and commits it.
    void SetValue(double metres);
    // Paints the edit InputErrorColor when its text is not a length within
    // [low, high], else InputValidColor.
    void CheckRange(double low, double high);
    // Accepts a non-empty valid length within the kind's range, or restores
    // the last accepted value; then rewrites the text from the accepted value.
    void Commit();

    // The form's own exit handler, called after the commit.
    std::function<void()> OnExit;

private:
    TEdit* edit_;
    double low_;
    double high_;
    double accepted_ = 0.0;
    QPointer<QObject> exitHook_;
    QPointer<QObject> keyHook_;
};

extern template class TLimitedEdit<TLabeledEdit>;

// Spacings: 0.01 m to 10000 m; digits, backspace, comma and point.
class TIntervalEdit : public TLimitedEdit<TLabeledEdit> {
public:
    static constexpr double kLow = 0.01;
    static constexpr double kHigh = 10000.0;
    explicit TIntervalEdit(TLabeledEdit* edit);
    static bool AcceptKey(char key);
};

// Coordinates: -10000 m to 10000 m; digits, backspace, comma, minus and point.
class TEditPosition : public TLimitedEdit<TLabeledEdit> {
public:
    static constexpr double kLow = -10000.0;
    static constexpr double kHigh = 10000.0;
    explicit TEditPosition(TLabeledEdit* edit);
    static bool AcceptKey(char key);
};
