#pragma once
// Hooks on another widget's events. A TSubClass attached to a control sees
// every event the control receives: its before-handler may handle the event in
// place of the control, its after-handler runs once the control has processed
// it (or once a before-handler took it). The in-house frames and forms use it
// wherever they intercept a control's events.
//
// Several hooks may sit on one control: events pass from the latest hook to
// the earliest and then to the control, and back out through the
// after-handlers. Hooks may be released in any order. While no hook on a
// control has an after-handler, an event that no before-handler took goes on to
// the control exactly as without hooks; with an after-handler the hooks hand it
// to the control themselves (past any event filter installed on the control
// before its first hook).

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QEvent;
class QWidget;

class TSubClass : public QObject {
    Q_OBJECT
public:
    using TMessageBefore = std::function<void(TSubClass* sender, QEvent* message, bool& handled)>;
    using TMessageAfter = std::function<void(TSubClass* sender, QEvent* message)>;

    // The owner (may be null) deletes the hook with itself.
    explicit TSubClass(QObject* owner = nullptr);
    // Detaches first, so the control is left as it was.
    ~TSubClass() override;

    TMessageAfter OnMessageAfter;
    TMessageBefore OnMessageBefore;

    QWidget* TargetControl() const { return target_; }
    // Moves the hook to another control (null detaches). The same target
    // changes nothing. When the target is destroyed first, the hook detaches
    // itself and stays usable.
    void SetTarget(QWidget* target);

private:
    friend class TSubClassChain;
    QPointer<QWidget> target_;
};

// Keeps the automatic background fill off for the controls added (the erase
// before painting of pages that paint themselves whole), and puts it back when
// destroyed. A control added twice is kept once.
class TIgnoreEraseBkGnd {
public:
    TIgnoreEraseBkGnd();
    ~TIgnoreEraseBkGnd();
    TIgnoreEraseBkGnd(const TIgnoreEraseBkGnd&) = delete;
    TIgnoreEraseBkGnd& operator=(const TIgnoreEraseBkGnd&) = delete;

    void Add(QWidget* control);

private:
    struct TImpl;
    TImpl* impl_;
};
