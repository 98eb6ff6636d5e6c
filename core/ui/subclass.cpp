/*
 * Lets several hooks see and intercept the events of one widget, and switches off the background
 * filling of chosen widgets. SetTarget enters a hook in the widget's chain, which is made for the
 * first hook and deletes itself after the last. An event passes the before-handlers from the
 * newest hook to the oldest, then the widget, then the after-handlers the other way round.
 * Handlers may detach hooks or destroy the widget, so this is checked again after each call.
 */
#include "core/ui/subclass.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <unordered_map>

// The hooks of one control, in the order they were attached, behind one event
// filter on the control. It is a child of the control, so it goes with it and
// detaches every hook on its way.
class TSubClassChain : public QObject {
public:
    // The constructor is private, so a widget gets at most one chain. Detaching passes false, so
    // that no chain is made just to be emptied.
    static TSubClassChain* Of(QWidget* target, bool create) {
        auto it = Registry().find(target);
        if (it != Registry().end()) {
            return it->second;
        }
        return create ? new TSubClassChain(target) : nullptr;
    }

    ~TSubClassChain() override {
        // Without this a later widget at the same address would find the deleted chain.
        Registry().erase(target_);
        for (const QPointer<TSubClass>& hook : hooks_) {
            if (hook) {
                hook->target_ = nullptr;
            }
        }
    }

    void Add(TSubClass* hook) { hooks_.emplace_back(hook); }

    void Remove(TSubClass* hook) {
        hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(),
                                    [hook](const QPointer<TSubClass>& h) {
                                        return h.isNull() || h.data() == hook;
                                    }),
                     hooks_.end());
        // While an event is being handled the chain has to stay; eventFilter then dissolves it at
        // its end.
        if (hooks_.empty() && depth_ == 0) {
            Dissolve();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != target_) {
            return false;
        }
        QPointer<TSubClassChain> self(this);
        QPointer<QWidget> target(target_);
        // Handlers may change hooks_, so the loops run over a copy; `attached` skips hooks
        // detached meanwhile, and one added now waits for the next event.
        const std::vector<QPointer<TSubClass>> hooks = hooks_;
        auto attached = [&](const QPointer<TSubClass>& h) {
            return h && target && h->target_ == target;
        };
        ++depth_;

        bool handled = false;
        int innermost = 0;
        for (int k = static_cast<int>(hooks.size()) - 1; k >= 0; --k) {
            const QPointer<TSubClass>& h = hooks[static_cast<std::size_t>(k)];
            if (attached(h) && h->OnMessageBefore) {
                h->OnMessageBefore(h.data(), event, handled);
                // The control is gone and this chain with it, so no member may be used; true keeps
                // Qt from delivering the event further.
                if (!self) {
                    return true;
                }
                if (handled) {
                    // With hooks A, B, C attached in that order, C and then B are asked. If B
                    // handles the event, A and the control never see it, and the after-handlers
                    // run for B, then C.
                    innermost = k;
                    break;
                }
            }
        }

        bool anyAfter = false;
        for (std::size_t i = static_cast<std::size_t>(innermost); i < hooks.size(); ++i) {
            anyAfter = anyAfter || (attached(hooks[i]) && hooks[i]->OnMessageAfter);
        }
        bool consumed = handled;
        // Without an after-handler Qt delivers the event as usual. Otherwise the control gets it
        // here, through QObject because QWidget's event() is protected, and `consumed` prevents a
        // second delivery.
        if (!handled && anyAfter && target) {
            // The control's own processing, then the after-handlers.
            static_cast<QObject*>(target.data())->event(event);
            consumed = true;
            if (!self) {
                return true;
            }
        }
        if (consumed) {
            for (std::size_t i = static_cast<std::size_t>(innermost); i < hooks.size(); ++i) {
                const QPointer<TSubClass>& h = hooks[i];
                if (attached(h) && h->OnMessageAfter) {
                    h->OnMessageAfter(h.data(), event);
                    if (!self) {
                        return true;
                    }
                }
            }
        }

        --depth_;
        if (hooks_.empty() && depth_ == 0) {
            Dissolve();
        }
        return consumed;
    }

private:
    explicit TSubClassChain(QWidget* target) : QObject(target), target_(target) {
        Registry()[target] = this;
        target->installEventFilter(this);
    }

    static std::unordered_map<QWidget*, TSubClassChain*>& Registry() {
        static std::unordered_map<QWidget*, TSubClassChain*> registry;
        return registry;
    }

    void Dissolve() {
        target_->removeEventFilter(this);
        delete this;
    }

    QWidget* target_;
    std::vector<QPointer<TSubClass>> hooks_;
    int depth_ = 0;
};

TSubClass::TSubClass(QObject* owner) : QObject(owner) {}

TSubClass::~TSubClass() {
    SetTarget(nullptr);
}

void TSubClass::SetTarget(QWidget* target) {
    if (target == target_.data()) {
        return;
    }
    if (QWidget* old = target_.data()) {
        // Cleared first, so that an event still in progress no longer counts this hook as
        // attached.
        target_ = nullptr;
        if (TSubClassChain* chain = TSubClassChain::Of(old, false)) {
            chain->Remove(this);
        }
    }
    target_ = target;
    if (target) {
        TSubClassChain::Of(target, true)->Add(this);
    }
}

// ---- TIgnoreEraseBkGnd ----------------------------------------------------------

struct TIgnoreEraseBkGnd::TImpl {
    struct TEntry {
        QPointer<QWidget> control;
        bool autoFill;
    };
    std::vector<TEntry> entries;
};

TIgnoreEraseBkGnd::TIgnoreEraseBkGnd() : impl_(new TImpl) {}

TIgnoreEraseBkGnd::~TIgnoreEraseBkGnd() {
    for (const TImpl::TEntry& e : impl_->entries) {
        if (e.control) {
            e.control->setAutoFillBackground(e.autoFill);
        }
    }
    delete impl_;
}

void TIgnoreEraseBkGnd::Add(QWidget* control) {
    if (!control) {
        return;
    }
    // A second entry would record the already cleared setting as the original, and the destructor,
    // restoring in order, would leave the filling off.
    for (const TImpl::TEntry& e : impl_->entries) {
        if (e.control == control) {
            return;
        }
    }
    impl_->entries.push_back({control, control->autoFillBackground()});
    control->setAutoFillBackground(false);
}
