#include "calc_cli.h"
