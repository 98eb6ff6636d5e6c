#pragma once
// The frame that shows the published properties of a set of objects and lets
// the user edit them all at once. Several objects merge into one view: a
// property that one of them lacks is hidden, a value that differs between them
// is not shown, and an edit goes to every object. Rows come in declaration
// order; colour rows show the colour itself. The rows are rebuilt whenever the
// inspected list changes; UpdateOnIdle asks for one refresh at the next idle.
//
// An object that refuses a value keeps its own and the edit goes on to the
// others; the refusal is reported through OnValueRefused, or in an error
// message when that is not bound.

#include "core/inspect.h"
#include "core/ui/inspectoritems.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QTimer;

class TdkFrameInspector : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject* sender)>;

    explicit TdkFrameInspector(QWidget* owner = nullptr);
    ~TdkFrameInspector() override;

    TInspectorView* Inspector;
    // The idle event: a single-shot timer that fires once the event queue is empty.
    QTimer* ApplicationEvents;

    // Run once at the next idle after UpdateOnIdle.
    TNotifyEvent OnIdleUpdate;
    // The inspected objects (not owned unless OwnsObjects is switched on).
    Inspector::TdkObjectList* InspectList;
    bool ShowAsCheckBox = true;
    // Fired after an edit was copied to every object; the sender is the
    // item.
    std::function<void(TInspectorItem* sender)> OnValueChanged;
    // Objects refused the value of the property: their positions in
    // InspectList and the reasons.
    std::function<void(TdkFrameInspector* sender, const std::string& property,
                       const std::vector<Inspector::TPropertyRefusal>& refusals)>
        OnValueRefused;

    TInspectorItemSortKind SortKind() const { return sortKind_; }
    void SetSortKind(TInspectorItemSortKind kind);

    void UpdateOnIdle();
    void ApplicationEventsIdle();

    // The handlers of the control; owners that bind their own call these
    // first.
    void InspectorBeforeItemCreate(const Inspector::TPublishedProperty& data,
                                   TInspectorItemClass& itemClass);
    void InspectorAfterItemCreate(TInspectorItem* item);
    void JvInspectorDotNETPainterSetItemColors(TInspectorItem* item, QColor& background,
                                               QColor& text);

    // How the row's property compares across the inspected objects.
    Inspector::TPropertyMatch Compare(const TInspectorItem* item) const;
    // The row's declaration index; -1 for a row not in the order map.
    int DeclarationIndexOf(const TInspectorItem* item) const;

private:
    void InspectListChange();
    void CopyToOthers(TInspectorItem* item);
    void ApplySortKind();
    void Report(const std::string& property,
                const std::vector<Inspector::TPropertyRefusal>& refusals);

    TInspectorItemSortKind sortKind_ = iskCustom;
    std::map<const TInspectorItem*, int> orderMap_;
};
