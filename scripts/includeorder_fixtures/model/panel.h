#pragma once
#include "core/units.h"
#include "model/panel.h"
#include "reportlib/include/folioset.h"
#include "yield/run.h"
#include "shading/sky.h"
#include "model/ui/panelform.h"
#include <vector>
