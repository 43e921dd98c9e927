#include "app/Application.h"

int runApplication() { return 0; }
