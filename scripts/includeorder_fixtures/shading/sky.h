#pragma once
#include "model/panel.h"
#include "weather/day.h"
