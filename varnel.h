// The run driver's free functions: configuration file, checks and derived
// layout, and the head of the segmentation results file.
#ifndef VARNEL_H
#define VARNEL_H

#include "config.h"
#include "layout.h"
#include "zorvhead.h"

#endif
