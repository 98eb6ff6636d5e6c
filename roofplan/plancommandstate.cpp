/*
 * Resets a command record and starts it; Mode must be set before Begin, because DeriveShape picks
 * the input shape from it. Counter survives Reset and returns to 0 only in Begin.
 */
#include "roofplan/plancommandstate.h"

void TPlanCommandState::Reset() {
    Active = false;
    Mode = kNone;
    ItemIndex = -1;
    PartIndex = -1;
    Step = -1;
    InputShape = kNoShape;
    HitPart = -1;
    EditKind = -1;
    Preview = false;
    ItemPlate = nullptr;
    Started = false;
}

void TPlanCommandState::Begin() {
    Active = true;
    Counter = 0;
    Started = true;
    DeriveShape();
}

void TPlanCommandState::DeriveShape() {
    switch (Mode) {
    case kRoof:
    case kNoInstallArea:
    case kPicture:
        InputShape = kOutline;
        Orthogonal = true;
        break;
    case kModuleArray:
        InputShape = kOneClick;
        Orthogonal = false;
        Preview = true;
        break;
    case kDormer:
    case kChimney:
    case kRackRectangle:
        InputShape = kRectangle;
        Orthogonal = false;
        break;
    // The roof face mode and kNone land here and keep the shape they had.
    default:
        break;
    }
}
