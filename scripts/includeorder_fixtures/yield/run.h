#pragma once
#include "model/panel.h"
#include "reportlib/engine/report.h"
