#include "input/rules.h"
