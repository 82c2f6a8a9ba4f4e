#include "sizing/selection.h"
