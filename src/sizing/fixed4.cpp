#include "sizing/fixed4.h"
