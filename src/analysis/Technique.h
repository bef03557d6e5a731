#pragma once

#include "analysis/Step.h"

// The English name of a technique, marked for the catalogs ("Hidden Single").
const char *techniqueName(Technique technique);
