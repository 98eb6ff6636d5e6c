// The common rows of every inspector adapter.

#include "cadview/cadobjects.h"

#include "model/buttai.h"
#include "platform/codec.h"

namespace CadInspector {

// The adapter owns the copy, and the accessors follow it without a check, so it must not be null.
// The index is only kept to be handed back through OnChange.
TCadObjectButtai::TCadObjectButtai(std::unique_ptr<Tbuttai> copy, int index)
    : copy_(std::move(copy)), index_(index) {}

// Deleting the copy through its unique_ptr needs the complete Tbuttai, which is included here.
TCadObjectButtai::~TCadObjectButtai() = default;

// Setters alter only the adapter's copy. The listener receives that copy and the index to act on;
// the pointer it gets stays owned by the adapter. Without a listener the edit remains in the copy.
void TCadObjectButtai::Changed() {
    if (OnChange) {
        OnChange(this, copy_.get(), index_);
    }
}

std::string TCadObjectButtai::GetName() const {
    return copy_->Name;
}

double TCadObjectButtai::GetX() const {
    return copy_->GetPosition().x;
}

double TCadObjectButtai::GetY() const {
    return copy_->GetPosition().y;
}

double TCadObjectButtai::GetZ() const {
    return copy_->GetPosition().z;
}

void TCadObjectButtai::SetName(const std::string& name) {
    // The limit counts encoded bytes, not characters, so a long name may read back shorter than it
    // was typed.
    copy_->Name = Platform::Codec::TruncateEncoded(name, kMaxNameBytes);
    Changed();
}

// The position is read and written back whole, so the other two coordinates keep their values and
// the change passes through SetPosition.
void TCadObjectButtai::SetX(double x) {
    TPoint3 p = copy_->GetPosition();
    p.x = x;
    copy_->SetPosition(p);
    Changed();
}

void TCadObjectButtai::SetY(double y) {
    TPoint3 p = copy_->GetPosition();
    p.y = y;
    copy_->SetPosition(p);
    Changed();
}

void TCadObjectButtai::SetZ(double z) {
    TPoint3 p = copy_->GetPosition();
    p.z = z;
    copy_->SetPosition(p);
    Changed();
}

bool TCadObjectButtai::GetNameVisible() const {
    return copy_->NameVisible;
}

bool TCadObjectButtai::GetReflectionCheckEnabled() const {
    return copy_->GetReflectionCheckEnabled();
}

bool TCadObjectButtai::GetIsOwnColor() const {
    return copy_->IsOwnColor;
}

void TCadObjectButtai::SetNameVisible(bool visible) {
    copy_->NameVisible = visible;
    Changed();
}

void TCadObjectButtai::SetReflectionCheckEnabled(bool enabled) {
    copy_->SetReflectionCheckEnabled(enabled);
    Changed();
}

void TCadObjectButtai::SetIsOwnColor(bool own) {
    copy_->IsOwnColor = own;
}

// Rows are published in the order of the calls. The bit mask decides only on Z and
// ReflectionCheckEnabled; the other five rows appear for each kind. The lambdas hold this, so the
// adapter must outlive its rows.
void TCadObjectButtai::PublishCommon(int rows) {
    PublishString(
        "Name", [this] { return GetName(); }, [this](const std::string& v) { SetName(v); });
    PublishFloat(
        "X", [this] { return GetX(); }, [this](double v) { SetX(v); });
    PublishFloat(
        "Y", [this] { return GetY(); }, [this](double v) { SetY(v); });
    if (rows & kRowZ) {
        PublishFloat(
            "Z", [this] { return GetZ(); }, [this](double v) { SetZ(v); });
    }
    PublishBool(
        "NameVisible", [this] { return GetNameVisible(); }, [this](bool v) { SetNameVisible(v); });
    PublishBool(
        "IsOwnColor", [this] { return GetIsOwnColor(); }, [this](bool v) { SetIsOwnColor(v); });
    if (rows & kRowReflection) {
        PublishBool(
            "ReflectionCheckEnabled", [this] { return GetReflectionCheckEnabled(); },
            [this](bool v) { SetReflectionCheckEnabled(v); });
    }
}

// The colour is captured by reference and must be a field of the copy, or live at least as long.
// Setting it also switches IsOwnColor on, so the user need not tick that row separately.
void TCadObjectButtai::PublishOwnColor(const std::string& name, TColor& colour) {
    PublishColor(
        name, [&colour] { return colour; },
        [this, &colour](TColor v) {
            colour = v;
            copy_->IsOwnColor = true;
        });
}

// The sign is applied both on reading and on writing, so the two cancel: with negated set,
// entering 30 stores -30 and shows 30 again.
void TCadObjectButtai::PublishDirection(bool negated) {
    const double sign = negated ? -1.0 : 1.0;
    // + 0.0: a stored 0 is shown as 0, not as -0.
    PublishFloat(
        "Direction", [this, sign] { return sign * copy_->GetDirection() + 0.0; },
        [this, sign](double v) { copy_->SetDirection(sign * v); });
}

} // namespace CadInspector
