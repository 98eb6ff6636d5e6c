#pragma once
// The locate dialog: a plan view of a document in a modal window in which the
// user moves objects with the mouse (sitetools/locatecontrol.h holds the
// rules). Used for relocation in the live document (no target: every drop is
// one undoable step there) and for placing one object that a dialog edits
// (a scratch document holding the other objects and the target: only a copy
// of the target moves, and on OK the target takes the copy's placement).

#include "cadview/ui/framecadview.h"
#include "core/rect.h"

#include <QDialog>

#include <functional>

class QScrollBar;
class QWheelEvent;
class TCadManager;
class TColorSetting;
class TLocateControl;
class Tbuttai;
class Tkage;
struct TViewSetting;

class TFrameLocate : public TFrameCadView {
    Q_OBJECT
public:
    explicit TFrameLocate(QWidget* owner = nullptr);
    ~TFrameLocate() override;
    TLocateControl& Locate() { return *locate_; }
    // Zoom about the mouse, for the window's wheel.
    void Wheel(QWheelEvent* event) { wheelEvent(event); }

private:
    TLocateControl* locate_;
};

class TFormLocate : public QDialog {
    Q_OBJECT
public:
    explicit TFormLocate(QWidget* owner = nullptr);
    ~TFormLocate() override;

    TFrameLocate* Frame;
    QScrollBar* ScrollBarX;
    QScrollBar* ScrollBarY;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

// Shows the document that the getter yields in plan view (its view direction
// and elevation restored afterwards; the view window as last used). With a
// target, a copy of it is added to that document and moves at once; on result
// 1 the target takes over the copy. 1: finished with a right click while idle;
// 2: closed with the close box.
int ShowLocateDialog(const std::function<TCadManager*()>& getter, TViewSetting* viewSetting,
                     const TColorSetting* colorSetting, const TRect& bounds, Tbuttai* target,
                     QWidget* owner = nullptr);

// Places the object that a dialog edits: the locate dialog over a scratch copy
// of the document's model that holds the other objects, opened on the owner's
// window rectangle; on 1 the object has taken the new placement. The document
// itself is not touched.
int LocateEditedObject(Tkage& document, const TColorSetting* colorSetting, Tbuttai& edited,
                       QWidget* owner);
