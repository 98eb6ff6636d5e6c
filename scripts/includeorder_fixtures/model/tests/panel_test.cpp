#include "yield/run.h"
