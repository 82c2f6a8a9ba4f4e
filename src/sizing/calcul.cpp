#include "sizing/calcul.h"
