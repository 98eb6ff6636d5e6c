/*
 * Returns empty reflection tables, static so that the references outlast the call.
 */
#include "cadview/sceneshadows.h"

const TRefTable& TSceneShadows::GetReflectionSources() const {
    static const TRefTable kNone;
    return kNone;
}

const TRefListTable& TSceneShadows::GetReflectionLists() const {
    static const TRefListTable kNone;
    return kNone;
}
