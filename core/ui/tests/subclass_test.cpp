/*
 * Checks the order in which TSubClass hooks and the widget they are attached to see an event, and
 * what happens when a hook, its target or its owner goes away first. A private event type is sent
 * synchronously, the hooks and the control append to one shared log, and the tests compare that
 * log and the control's counter. Hooks keep a reference to the log, so it has to outlive them. The
 * last test covers TIgnoreEraseBkGnd, which keeps background filling off for its own lifetime.
 */
#include "core/ui/subclass.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace core_ui_subclass_test_file {

namespace {

// Lies in Qt's range for application events, so Qt's own traffic doesn't disturb the counts and
// logs.
const QEvent::Type kProbe = static_cast<QEvent::Type>(QEvent::User + 17);

// A control that records the probe events it processes.
class TProbeWidget : public QWidget {
public:
    int seen = 0;
    // Not owned; while null, probes are only counted.
    std::vector<std::string>* log = nullptr;

protected:
    bool event(QEvent* e) override {
        if (e->type() == kProbe) {
            ++seen;
            if (log) {
                log->push_back("control");
            }
            return true;
        }
        return QWidget::event(e);
    }
};

// sendEvent returns after delivery and takes no ownership, so the event can live on the stack and
// results can be checked at once.
void SendProbe(QWidget* w) {
    QEvent e(kProbe);
    QApplication::sendEvent(w, &e);
}

// The caller owns the returned hook and must hold it in a smart pointer or give it a parent.
TSubClass* LoggingHook(QWidget* target, std::vector<std::string>& log, const std::string& name,
                       bool handles = false) {
    auto* hook = new TSubClass();
    // name and handles are copied because the handler runs after this function has returned; only
    // log is held by reference.
    hook->OnMessageBefore = [&log, name, handles](TSubClass*, QEvent* e, bool& handled) {
        if (e->type() == kProbe) {
            log.push_back(name + " before");
            handled = handles;
        }
    };
    hook->OnMessageAfter = [&log, name](TSubClass*, QEvent* e) {
        if (e->type() == kProbe) {
            log.push_back(name + " after");
        }
    };
    hook->SetTarget(target);
    return hook;
}

TEST(SubClass, HandledEventSkipsTheControlAndStillRunsAfter) {
    TProbeWidget w;
    std::vector<std::string> log;
    w.log = &log;
    // Declared after the widget and the log, so it is destroyed while both still exist.
    std::unique_ptr<TSubClass> hook(LoggingHook(&w, log, "hook", true));
    SendProbe(&w);
    EXPECT_EQ(w.seen, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"hook before", "hook after"}));
}

TEST(SubClass, WithoutHandlersTheControlBehavesAsBefore) {
    TProbeWidget w;
    TSubClass hook;
    hook.SetTarget(&w);
    SendProbe(&w);
    w.resize(40, 30);
    EXPECT_EQ(w.seen, 1);
    EXPECT_EQ(w.size(), QSize(40, 30));
}

TEST(SubClass, EventsPassFromTheLatestHookToTheControlAndBack) {
    TProbeWidget w;
    std::vector<std::string> log;
    w.log = &log;
    std::unique_ptr<TSubClass> first(LoggingHook(&w, log, "first"));
    std::unique_ptr<TSubClass> second(LoggingHook(&w, log, "second"));
    SendProbe(&w);
    // Hooks nest: the one attached last is outermost, first to see the event and last to see it
    // finished.
    EXPECT_EQ(log, (std::vector<std::string>{"second before", "first before", "control",
                                             "first after", "second after"}));
    // The latest hook takes the event: the earlier one and the control never see it.
    log.clear();
    std::unique_ptr<TSubClass> third(LoggingHook(&w, log, "third", true));
    SendProbe(&w);
    EXPECT_EQ(log, (std::vector<std::string>{"third before", "third after"}));
}

TEST(SubClass, HooksReleaseInAnyOrder) {
    TProbeWidget w;
    std::vector<std::string> log;
    w.log = &log;
    std::unique_ptr<TSubClass> first(LoggingHook(&w, log, "first"));
    std::unique_ptr<TSubClass> second(LoggingHook(&w, log, "second"));
    // Removing the inner hook must leave the outer one still connected to the control.
    first.reset(); // the earlier one goes first
    SendProbe(&w);
    EXPECT_EQ(log, (std::vector<std::string>{"second before", "control", "second after"}));
    second.reset();
    log.clear();
    SendProbe(&w);
    EXPECT_EQ(log, (std::vector<std::string>{"control"}));
    // One probe arrived through the second hook, the other with no hook left.
    EXPECT_EQ(w.seen, 2);
}

TEST(SubClass, SetTargetMovesTheHook) {
    TProbeWidget a;
    TProbeWidget b;
    std::vector<std::string> log;
    std::unique_ptr<TSubClass> hook(LoggingHook(&a, log, "hook", true));
    hook->SetTarget(&a); // the same target: nothing changes
    SendProbe(&a);
    EXPECT_EQ(a.seen, 0);
    hook->SetTarget(&b);
    EXPECT_EQ(hook->TargetControl(), &b);
    SendProbe(&a);
    SendProbe(&b);
    // The hook swallows probes, so a count of 1 on a shows it was released, and 0 on b shows it is
    // now held.
    EXPECT_EQ(a.seen, 1);
    EXPECT_EQ(b.seen, 0);
    hook->SetTarget(nullptr);
    hook->SetTarget(nullptr); // detached: nothing
    SendProbe(&b);
    EXPECT_EQ(b.seen, 1);
}

TEST(SubClass, TargetDestroyedFirst) {
    std::vector<std::string> log;
    auto* w = new TProbeWidget;
    std::unique_ptr<TSubClass> hook(LoggingHook(w, log, "hook"));
    delete w;
    EXPECT_EQ(hook->TargetControl(), nullptr);
    // Still usable.
    TProbeWidget other;
    hook->SetTarget(&other);
    SendProbe(&other);
    EXPECT_EQ(other.seen, 1);
    // other is declared later and would be destroyed before the hook; resetting here detaches from
    // a live widget.
    hook.reset();
}

TEST(SubClass, OwnedHookGoesWithItsOwner) {
    TProbeWidget w;
    std::vector<std::string> log;
    auto* owner = new QObject;
    TSubClass* hook = LoggingHook(&w, log, "hook", true);
    hook->setParent(owner);
    delete owner;
    SendProbe(&w);
    EXPECT_EQ(w.seen, 1);
    // w.log was never set, so only the hook could have written here.
    EXPECT_TRUE(log.empty());
}

TEST(SubClass, HookOnItsOwnTargetGoesWithIt) {
    std::vector<std::string> log;
    auto* w = new TProbeWidget;
    TSubClass* hook = LoggingHook(w, log, "hook");
    // As a child of its own target, the hook is deleted during the target's destruction, so it
    // must not be deleted by hand as well.
    hook->setParent(w);
    const QPointer<TSubClass> alive(hook);
    delete w; // no crash, no leak
    EXPECT_TRUE(alive.isNull()); // the hook went with its target
}

TEST(IgnoreEraseBkGnd, AutoFillOffWhileItLives) {
    QWidget page;
    page.setAutoFillBackground(true);
    QWidget other;
    {
        TIgnoreEraseBkGnd ignore;
        ignore.Add(&page);
        // Added twice on purpose: the second call finds the flag already off, and that must not
        // replace the remembered true.
        ignore.Add(&page);
        ignore.Add(&other);
        EXPECT_FALSE(page.autoFillBackground());
        EXPECT_FALSE(other.autoFillBackground());
    }
    EXPECT_TRUE(page.autoFillBackground());
    // This one was off from the start, so restoring must not turn it on.
    EXPECT_FALSE(other.autoFillBackground());
}

} // namespace

}  // namespace core_ui_subclass_test_file
